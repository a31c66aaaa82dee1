#pragma once
// A store on a disk that fills up when a test says so: writes are then refused, as SQLite's
// would be, and the entries stay as they were.
#include <cstdint>
#include <string>

#include "engine/storage/key_value_store.h"

namespace testing_support {

class FailingStore final : public engine::KeyValueStore {
 public:
  bool full = true;

  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return _kept.GetString(key, fallback);
  }
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const override {
    return _kept.GetInt(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override {
    if (Refused(key)) return;
    _kept.SetString(key, value);
  }
  void SetInt(const std::string& key, std::int64_t value) override {
    if (Refused(key)) return;
    _kept.SetInt(key, value);
  }
  bool HasKey(const std::string& key) const override { return _kept.HasKey(key); }
  EntryKind KindOf(const std::string& key) const override { return _kept.KindOf(key); }
  bool RenameKey(const std::string& from, const std::string& to) override {
    return !Refused(to) && _kept.RenameKey(from, to);
  }
  void DeleteKey(const std::string& key) override {
    if (!Refused(key)) _kept.DeleteKey(key);
  }
  void DeleteAll() override {
    if (!Refused("*")) _kept.DeleteAll();
  }

 private:
  bool Refused(const std::string& key) {
    NoteWrite(key, !full, "cannot write \"" + key + "\": database or disk is full");
    return full;
  }
  engine::MemoryStore _kept;
};

}  // namespace testing_support
