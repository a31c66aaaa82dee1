#include "game/progression/save_system.h"

#include <iostream>

namespace SaveSystem {

namespace {

// The one place progression writes diagnostics.
void Log(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace

void SaveSystem::Clear() { engine::Prefs().DeleteAll(); }

std::string SaveSystem::Dump(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveSystem::KeepUnreadable(const std::string& key, const std::string& text,
                                const std::string& reason) {
  engine::Prefs().SetString(UnreadableKey(key), text);
  Log("Stored entry \"" + key + "\" is unreadable (" + reason + "); kept as \"" +
      UnreadableKey(key) + "\"");
}

}  // namespace SaveSystem
