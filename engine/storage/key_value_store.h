#pragma once
// Persistent key-value store: string and integer entries with defaults, and deletion of all.
// Every write is durable before the call returns (the SQLite store commits each one).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  // What an entry holds. `Other` is a value this store never writes (an SQLite blob or real,
  // a browser entry without its kind tag): the key is taken, but by nothing readable.
  enum class EntryKind { None, Text, Integer, Other };

  virtual ~KeyValueStore() = default;

  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, std::int64_t value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual EntryKind KindOf(const std::string& key) const = 0;
  // Moves the entry, whatever it holds, to a key that is free; false if it could not.
  virtual bool RenameKey(const std::string& from, const std::string& to) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Why the last write of some key failed (empty while every key's last write went through).
  // A lost save is an error the player must hear of, not only a line in the log.
  const std::string& WriteFailure() const;
  const std::string& WriteFailureOf(const std::string& key) const;
  // The first write of this run that failed, even if a later write of its key went through:
  // that write may hold a record reloaded without what was lost.
  const std::string& FirstWriteFailure() const { return _firstFailure; }

  // Writes between Begin and End are committed together, with one sync instead of one each
  // (nestable; the outermost End commits). They read back at once; a failed commit marks every
  // write of it failed. Prefer StoreTransaction.
  void BeginTransaction();
  void EndTransaction();

 protected:
  // A store that writes each entry at once needs neither.
  virtual void OpenTransaction() {}
  virtual void CommitTransaction() {}
  // Stores report each write's outcome; a later good write of the same key clears its failure.
  void NoteWrite(const std::string& key, bool ok, const std::string& failure = "");

 private:
  std::map<std::string, std::string> _failedWrites;
  std::string _firstFailure;
  int _transactionDepth = 0;
};

// Holds a transaction of the store for its own scope.
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store) : _store(store) { _store.BeginTransaction(); }
  ~StoreTransaction() { _store.EndTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  KeyValueStore& _store;
};

// In memory, for tests and for a run whose data dir cannot be used.
class MemoryStore final : public KeyValueStore {
 public:
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, std::int64_t value) override;
  bool HasKey(const std::string& key) const override;
  EntryKind KindOf(const std::string& key) const override;
  bool RenameKey(const std::string& from, const std::string& to) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  std::map<std::string, std::variant<std::string, std::int64_t>> _entries;
};

class World;

// The store of a world (a world service): an in-memory store until one is set. Set it before
// anything takes it: records and save systems hold on to the store they were handed.
struct PrefsService {
  std::unique_ptr<KeyValueStore> store;
};
KeyValueStore& Prefs(World& world);
void SetPrefs(World& world, std::unique_ptr<KeyValueStore> store);

}  // namespace engine
