#include "game/progression/save_system.h"

#include "engine/services/log.h"

namespace SaveSystem {

void SaveSystem::Clear() { engine::Prefs().DeleteAll(); }

std::string SaveSystem::Dump(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveSystem::KeepUnreadable(const std::string& key, const std::string& text,
                                const std::string& reason) {
  engine::KeyValueStore& prefs = engine::Prefs();
  int n = 1;
  for (; prefs.HasKey(UnreadableKey(key, n)); ++n)
    // The same damage read again (a play loads the record twice) is kept and told once.
    if (prefs.GetString(UnreadableKey(key, n)) == text) return;
  prefs.SetString(UnreadableKey(key, n), text);
  engine::Log::Warning("Stored entry \"" + key + "\" is unreadable (" + reason + "); kept as \"" +
      UnreadableKey(key, n) + "\"");
}

}  // namespace SaveSystem
