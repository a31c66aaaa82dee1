#include "game/progression/save_system.h"

#include "engine/services/log.h"

namespace SaveSystem {

void SaveSystem::Clear() { engine::Prefs().DeleteAll(); }

std::string SaveSystem::Dump(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveSystem::KeepUnreadable(const std::string& key, const std::string& text,
                                const std::string& reason) {
  engine::Prefs().SetString(UnreadableKey(key), text);
  engine::Log::Warning("Stored entry \"" + key + "\" is unreadable (" + reason + "); kept as \"" +
      UnreadableKey(key) + "\"");
}

}  // namespace SaveSystem
