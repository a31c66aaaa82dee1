#pragma once
// The key-value store on SQLite: one table prefs(key TEXT PRIMARY KEY, value) holding text or
// integer values, WAL journal, each write committed (and synced) before the call returns, or
// with the rest of its transaction when one is open.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store's file cannot be opened or written (missing directory, permissions, locked by
// another process). The message names the file.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteStore final : public KeyValueStore {
 public:
  using Notice = std::function<void(const std::string&)>;

  // Opens or creates the database. A file that is not a readable prefs database is moved aside
  // to `<path>.unreadable-<UTC time>` (never deleted), `notice` is told so (stderr without
  // one), and the store starts empty. Throws StorageError when the file cannot be used at all.
  explicit SqliteStore(std::string path, Notice notice = nullptr);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // A value of the other kind reads as the fallback, as in MemoryStore.
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const override;
  // A failed write is logged and leaves the stored value as it was.
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, std::int64_t value) override;
  bool HasKey(const std::string& key) const override;
  EntryKind KindOf(const std::string& key) const override;
  bool RenameKey(const std::string& from, const std::string& to) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  const std::string& Path() const { return _path; }
  // Where an unreadable file was moved at opening; empty when none was.
  const std::string& MovedAside() const { return _movedAside; }

 protected:
  void OpenTransaction() override;
  void CommitTransaction() override;

 private:
  enum class OpenResult { Ok, Unreadable };
  OpenResult TryOpen(std::string& why);
  void Close();
  void MoveAside(const std::string& why);
  bool HasPrefsTable();
  bool PrepareAll();
  sqlite3_stmt* Prepare(const char* sql);
  bool RunWrite(sqlite3_stmt* statement, const std::string& key, const char* what);
  void FailPending(const std::string& reason);
  void Report(const std::string& message) const;

  std::string _path;
  std::string _movedAside;
  Notice _notice;
  std::string _lastError;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _rename = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  bool _inTransaction = false;
  // Keys written in the open transaction: a failed commit loses them all.
  std::vector<std::string> _pending;
};

}  // namespace engine
