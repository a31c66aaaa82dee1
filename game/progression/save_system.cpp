#include "game/progression/save_system.h"

#include "engine/services/log.h"

namespace SaveSystem {

void SaveSystem::Clear() const { _store->DeleteAll(); }

std::string SaveSystem::Dump(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveSystem::KeepUnreadable(const std::string& key, const std::string& text,
                                const std::string& reason) const {
  engine::KeyValueStore& prefs = *_store;
  int n = 1;
  for (; prefs.HasKey(UnreadableKey(key, n)); ++n)
    // The same damage read again (a play loads the record twice) is kept and told once.
    if (prefs.GetString(UnreadableKey(key, n)) == text) return;
  prefs.SetString(UnreadableKey(key, n), text);
  engine::Log::Warning("Stored entry \"" + key + "\" is unreadable (" + reason + "); kept as \"" +
      UnreadableKey(key, n) + "\"");
}

bool SaveSystem::HoldsTextOrNothing(const std::string& key) const {
  engine::KeyValueStore& prefs = *_store;
  using Kind = engine::KeyValueStore::EntryKind;
  const Kind kind = prefs.KindOf(key);
  if (kind == Kind::Text || kind == Kind::None) return true;
  // Its bytes cannot be compared as text: the entry itself moves, so it is told only once.
  int n = 1;
  while (prefs.HasKey(UnreadableKey(key, n))) ++n;
  const char* what = kind == Kind::Integer ? "an integer" : "not text";
  if (prefs.RenameKey(key, UnreadableKey(key, n)))
    engine::Log::Warning("Stored entry \"" + key + "\" is unreadable (" + what + "); kept as \"" +
                         UnreadableKey(key, n) + "\"");
  else
    engine::Log::Warning("Stored entry \"" + key + "\" is unreadable (" + what + ") and could not be kept aside");
  return false;
}

}  // namespace SaveSystem
