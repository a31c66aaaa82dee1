#include "engine/storage/key_value_store.h"

#include <memory>

#include "engine/core/world.h"

namespace engine {

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

std::int64_t MemoryStore::GetInt(const std::string& key, std::int64_t fallback) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return fallback;
  if (auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
  return fallback;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { _entries[key] = value; }
void MemoryStore::SetInt(const std::string& key, std::int64_t value) { _entries[key] = value; }
bool MemoryStore::HasKey(const std::string& key) const { return _entries.contains(key); }
void MemoryStore::DeleteKey(const std::string& key) { _entries.erase(key); }
void MemoryStore::DeleteAll() { _entries.clear(); }

const std::string& KeyValueStore::WriteFailure() const {
  static const std::string none;
  return _failedWrites.empty() ? none : _failedWrites.begin()->second;
}

void KeyValueStore::NoteWrite(const std::string& key, bool ok, const std::string& failure) {
  if (ok)
    _failedWrites.erase(key);
  else
    _failedWrites[key] = failure;
}

KeyValueStore& Prefs() {
  auto& service = World::Current().Get<PrefsService>();
  if (!service.store) service.store = std::make_unique<MemoryStore>();
  return *service.store;
}

void SetPrefs(std::unique_ptr<KeyValueStore> store) {
  World::Current().Get<PrefsService>().store = std::move(store);
}

}  // namespace engine
