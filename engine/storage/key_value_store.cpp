/*
 * Implements what the store backends share, plus the in-memory backend. The base class keeps
 * failed writes by key, which backends report through NoteWrite, and a nesting counter that calls
 * OpenTransaction and CommitTransaction at the outermost level. MemoryStore answers from one map
 * of variants, where a value of the other kind reads as the fallback. Prefs hands out a world's
 * store and creates a MemoryStore when none is set.
 */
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

KeyValueStore::EntryKind MemoryStore::KindOf(const std::string& key) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return EntryKind::None;
  return std::holds_alternative<std::string>(it->second) ? EntryKind::Text : EntryKind::Integer;
}

bool MemoryStore::RenameKey(const std::string& from, const std::string& to) {
  auto it = _entries.find(from);
  if (it == _entries.end() || _entries.contains(to)) return false;
  // Inserting into a std::map leaves `it` valid, so the value can be moved straight across.
  // Renaming a key to itself has already returned false, since `to` is then taken.
  _entries.emplace(to, std::move(it->second));
  _entries.erase(from);
  return true;
}
void MemoryStore::DeleteKey(const std::string& key) { _entries.erase(key); }
void MemoryStore::DeleteAll() { _entries.clear(); }

const std::string& KeyValueStore::WriteFailure() const {
  static const std::string none;
  // The map is ordered by key, so this is the failure of the smallest failed key, not the latest
  // failure.
  return _failedWrites.empty() ? none : _failedWrites.begin()->second;
}

const std::string& KeyValueStore::WriteFailureOf(const std::string& key) const {
  static const std::string none;
  auto it = _failedWrites.find(key);
  return it == _failedWrites.end() ? none : it->second;
}

void KeyValueStore::NoteWrite(const std::string& key, bool ok, const std::string& failure) {
  if (ok) {
    _failedWrites.erase(key);
    return;
  }
  _failedWrites[key] = failure;
  if (_firstFailure.empty()) _firstFailure = failure;
}

void KeyValueStore::BeginTransaction() {
  if (_transactionDepth++ == 0) OpenTransaction();
}

void KeyValueStore::EndTransaction() {
  // An End without a Begin is ignored. With two nested Begins the first End takes the depth from 2
  // to 1 and commits nothing.
  if (_transactionDepth > 0 && --_transactionDepth == 0) CommitTransaction();
}

KeyValueStore& Prefs(World& world) {
  auto& service = world.Get<PrefsService>();
  if (!service.store) service.store = std::make_unique<MemoryStore>();
  return *service.store;
}

void SetPrefs(World& world, std::unique_ptr<KeyValueStore> store) {
  world.Get<PrefsService>().store = std::move(store);
}

}  // namespace engine
