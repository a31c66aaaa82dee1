#pragma once
// The key-value store of the browser build, on the page's localStorage: it survives a reload
// and every write is in the browser's store when the call returns. Entries are kept under
// "spirehold:" so that other pages of the same origin are left alone; values carry their kind
// ("s" text, "i" integer) before them.
#include <functional>
#include <string>

#include "engine/storage/key_value_store.h"

namespace engine {

class LocalStorageStore final : public KeyValueStore {
 public:
  using Notice = std::function<void(const std::string&)>;

  // `notice` hears of writes the browser refused (storage full or blocked).
  explicit LocalStorageStore(Notice notice = nullptr);

  // A value of the other kind reads as the fallback, as in MemoryStore.
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const override;
  // A refused write is reported and leaves the stored value as it was.
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, std::int64_t value) override;
  bool HasKey(const std::string& key) const override;
  EntryKind KindOf(const std::string& key) const override;
  bool RenameKey(const std::string& from, const std::string& to) override;
  void DeleteKey(const std::string& key) override;
  // Only this store's entries.
  void DeleteAll() override;

  static constexpr const char* kPrefix = "spirehold:";

 private:
  bool Write(const std::string& key, const std::string& tagged);

  Notice _notice;
};

}  // namespace engine
