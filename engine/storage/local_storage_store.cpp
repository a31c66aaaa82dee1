// Only the browser build has a localStorage.
#ifdef __EMSCRIPTEN__
#include "engine/storage/local_storage_store.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace engine {

namespace {

// The stored text, or null when the key is absent (or storage is unavailable).
EM_JS(char*, StorageGet, (const char* key), {
  var value = null;
  try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// 1 when the browser took the write; otherwise 0 and the reason in the console.
EM_JS(int, StorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, StorageRemove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

EM_JS(void, StorageRemovePrefixed, (const char* prefix), {
  try {
    var p = UTF8ToString(prefix);
    // Keys are collected first because a removal may shift the indexes: deleting entry 0 inside
    // the loop could move entry 1 into its place, and the next step would miss it.
    var doomed = [];
    for (var i = 0; i < window.localStorage.length; ++i) {
      var k = window.localStorage.key(i);
      if (k !== null && k.startsWith(p)) doomed.push(k);
    }
    doomed.forEach(function(k) { window.localStorage.removeItem(k); });
  } catch (e) {}
});

std::string Stored(const std::string& key) { return LocalStorageStore::kPrefix + key; }

std::optional<std::string> Read(const std::string& key) {
  char* raw = StorageGet(Stored(key).c_str());
  if (!raw) return std::nullopt;
  std::string value(raw);
  // StorageGet allocated this buffer with _malloc, so it is released here, once `value` has its
  // own copy.
  std::free(raw);
  return value;
}

}  // namespace

LocalStorageStore::LocalStorageStore(Notice notice) : _notice(std::move(notice)) {}

std::string LocalStorageStore::GetString(const std::string& key, const std::string& fallback) const {
  const std::optional<std::string> v = Read(key);
  // A stored empty string is the tag "s" alone: it passes this test and reads as "", not as the
  // fallback.
  if (!v || v->empty() || (*v)[0] != 's') return fallback;
  return v->substr(1);
}

std::int64_t LocalStorageStore::GetInt(const std::string& key, std::int64_t fallback) const {
  const std::optional<std::string> v = Read(key);
  // A bare "i" has no digits, hence the minimum of two characters.
  if (!v || v->size() < 2 || (*v)[0] != 'i') return fallback;
  std::int64_t out = 0;
  const char* end = v->data() + v->size();
  const auto [ptr, ec] = std::from_chars(v->data() + 1, end, out);
  // The number must fill the rest of the value and fit 64 bits: "i42" gives 42, while "i42x" stops
  // early and falls back.
  return ec == std::errc{} && ptr == end ? out : fallback;
}

bool LocalStorageStore::Write(const std::string& key, const std::string& tagged) {
  // The browser's answer decides what is noted: success clears an earlier failure of this key,
  // refusal records one and tells the notice, or stderr when there is none.
  if (StorageSet(Stored(key).c_str(), tagged.c_str())) {
    NoteWrite(key, true);
    return true;
  }
  const std::string message = "the browser refused to save '" + key + "' (storage full or blocked)";
  NoteWrite(key, false, message);
  if (_notice) _notice(message);
  else std::cerr << message << '\n';
  return false;
}

KeyValueStore::EntryKind LocalStorageStore::KindOf(const std::string& key) const {
  const std::optional<std::string> v = Read(key);
  if (!v) return EntryKind::None;
  if (!v->empty() && (*v)[0] == 's') return EntryKind::Text;
  // Two different fallbacks expose a malformed number: "i7" reads as 7 both times, but "ix" reads
  // as 0 and then 1, so it ends up as Other.
  if (!v->empty() && (*v)[0] == 'i' && GetInt(key, 0) == GetInt(key, 1)) return EntryKind::Integer;
  return EntryKind::Other;
}

// The raw value goes along, tag or no tag.
bool LocalStorageStore::RenameKey(const std::string& from, const std::string& to) {
  const std::optional<std::string> v = Read(from);
  if (!v || Read(to)) return false;
  // The new entry is written before the old one is removed, so a refusal leaves the value under
  // `from`. The outcome is noted under `to`, the key being written.
  if (!StorageSet(Stored(to).c_str(), v->c_str())) {
    NoteWrite(to, false, "the browser refused to save '" + to + "' (storage full or blocked)");
    return false;
  }
  NoteWrite(to, true);
  StorageRemove(Stored(from).c_str());
  return true;
}

void LocalStorageStore::SetString(const std::string& key, const std::string& value) { Write(key, "s" + value); }
void LocalStorageStore::SetInt(const std::string& key, std::int64_t value) { Write(key, "i" + std::to_string(value)); }
bool LocalStorageStore::HasKey(const std::string& key) const { return Read(key).has_value(); }
void LocalStorageStore::DeleteKey(const std::string& key) { StorageRemove(Stored(key).c_str()); }
// localStorage.clear() would also take entries of other pages on the origin, so deletion goes by
// prefix.
void LocalStorageStore::DeleteAll() { StorageRemovePrefixed(kPrefix); }

}  // namespace engine
#endif
