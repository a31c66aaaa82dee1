/*
 * Keeps preferences in one SQLite table through five statements prepared at opening and reused for
 * each call. The constructor tries to open the file, moves it aside if it is unreadable and tries
 * once more; other failures throw StorageError. Reads share one SELECT, and writes go through
 * RunWrite, which notes the outcome by key and reports failures. Inside a transaction the written
 * keys are also kept in _pending, so that a rollback or failed commit can turn their noted
 * successes into failures.
 */
#include "engine/storage/sqlite_store.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace engine {

namespace {

// The low byte of an extended result code is its primary code, so variants count too:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Gives 16 characters, without colons, so the stamp can be part of a file name on common file
// systems.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Statements are reset and unbound after each use, whatever happened.
struct StatementUse {
  // A SELECT that has returned a row stays active until it is reset and would hold its read
  // transaction open. Results must therefore be copied out before this object leaves scope.
  sqlite3_stmt* s;
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

void BindKey(sqlite3_stmt* s, const std::string& key) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string need not outlive the
  // bind. The explicit length keeps any zero bytes in the key.
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

const char* IoStep(int extended) {
  switch (extended) {
    case SQLITE_IOERR_READ: case SQLITE_IOERR_SHORT_READ: return "reading the file";
    case SQLITE_IOERR_WRITE: return "writing the file";
    case SQLITE_IOERR_FSYNC: case SQLITE_IOERR_DIR_FSYNC: return "flushing the file to the disk";
    case SQLITE_IOERR_TRUNCATE: return "resizing the file";
    case SQLITE_IOERR_SHMOPEN: case SQLITE_IOERR_SHMSIZE: case SQLITE_IOERR_SHMMAP:
      return "preparing the shared-memory index beside the file";
    case SQLITE_IOERR_LOCK: case SQLITE_IOERR_RDLOCK: case SQLITE_IOERR_UNLOCK: return "locking the file";
    default: return nullptr;
  }
}

// SQLite's message with the system's reason behind it: "disk I/O error" alone does not tell a
// full disk from a missing permission.
std::string Reason(sqlite3* db, int rc) {
  // The message belongs to the connection's most recent call, so this must run before another
  // SQLite call on `db` replaces it.
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int err = db ? sqlite3_system_errno(db) : 0;
  if (err != 0) {
    why += std::string(" (") + std::strerror(err) + ")";
  } else if (const char* step = IoStep(db ? sqlite3_extended_errcode(db) : rc)) {
    // The system's reason is not always kept; what was being done still points the right way.
    why += std::string(" (while ") + step + ")";
  }
  return why;
}

// Only chooses the wording of the error when the integrity check cannot run; it does not decide
// whether the file is moved aside.
bool IsIoFault(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Notice notice)
    : _path(std::move(path)), _notice(std::move(notice)) {
  std::string why;
  // Unreadable leaves the connection open, so Close comes before MoveAside renames the file.
  // Errors that moving the file would not cure leave TryOpen as exceptions and pass straight
  // through.
  if (TryOpen(why) == OpenResult::Ok) return;
  Close();
  MoveAside(why);
  if (TryOpen(why) == OpenResult::Ok) return;
  // A constructor that throws never runs its destructor, so the connection has to be closed by
  // hand.
  Close();
  throw StorageError(_path + ": cannot start an empty store after moving the old file aside: " + why);
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Report(const std::string& message) const {
  if (_notice)
    _notice(message);
  else
    std::cerr << message << '\n';
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& why) {
  // SQLite says only "unable to open database file" for a path longer than its VFS takes,
  // which must leave room for the journal's suffix ("-journal").
  if (const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr)) {
    std::error_code ec;
    const std::string full = std::filesystem::absolute(_path, ec).string();
    // The suffix "-journal" is 8 bytes. With a limit of 512, a path of 504 bytes passes and one of
    // 505 throws. If the absolute path cannot be determined, the check is skipped.
    const std::size_t longest = static_cast<std::size_t>(vfs->mxPathname) - 8;
    if (!ec && full.size() > longest)
      throw StorageError("cannot open " + _path + ": the path is " + std::to_string(full.size()) +
                         " bytes long, too long for the store (at most " + std::to_string(longest) + " bytes)");
  }
  // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use one
  // store at the same time.
  int rc = sqlite3_open_v2(_path.c_str(), &_db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually provides a handle even when opening fails, and it carries the message, so the
    // reason is read before Close.
    why = Reason(_db, rc);
    if (IsUnreadable(rc)) return OpenResult::Unreadable;
    Close();
    throw StorageError("cannot open " + _path + ": " + why);
  }
  sqlite3_extended_result_codes(_db, 1);
  // A lock held by another process is waited for up to 2 seconds before a call gives up as busy.
  sqlite3_busy_timeout(_db, 2000);
  // SQLite can fall back to a read-only connection when the file is write-protected, so a
  // successful open does not prove that writes will work.
  if (sqlite3_db_readonly(_db, "main") == 1) {
    Close();
    throw StorageError("cannot write " + _path + ": the file is read-only");
  }

  // Everything is checked before anything is changed, so a file moved aside keeps its bytes.
  std::string check;
  sqlite3_stmt* quick = nullptr;
  rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &quick, nullptr);
  const int stepped = rc == SQLITE_OK ? sqlite3_step(quick) : rc;
  // A sound database yields the single row "ok"; otherwise the first row describes a problem. The
  // text is copied because finalizing the statement frees it.
  if (stepped == SQLITE_ROW) check = reinterpret_cast<const char*>(sqlite3_column_text(quick, 0));
  sqlite3_finalize(quick);
  if (check != "ok") {
    why = check.empty() ? Reason(_db, stepped) : "integrity check failed: " + check;
    if (check.empty() && !IsUnreadable(stepped)) {
      Close();
      // The check also creates the journal's index beside the file: a full disk fails here.
      throw StorageError((IsIoFault(stepped) ? "cannot use " : "cannot read ") + _path + ": " + why);
    }
    return OpenResult::Unreadable;
  }
  // A prefs table of another layout fails to prepare the statements.
  if (HasPrefsTable() && !PrepareAll()) {
    why = "the prefs table has another layout: " + _lastError;
    return OpenResult::Unreadable;
  }

  auto exec = [&](const char* sql) {
    char* err = nullptr;
    int r = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (r != SQLITE_OK) {
      why = err ? err : sqlite3_errstr(r);
      if (const int e = sqlite3_system_errno(_db); e != 0) why += std::string(" (") + std::strerror(e) + ")";
      // sqlite3_exec allocates the message, so it is freed here once `why` holds a copy.
      sqlite3_free(err);
    }
    return r;
  };
  // In WAL mode synchronous=FULL syncs the journal at each commit, which is what makes a finished
  // write durable. The `value` column has no declared type, so SQLite converts nothing: the text
  // "12" stays text and 12 stays an integer, as the type checks of the getters need.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"}) {
    rc = exec(sql);
    if (rc == SQLITE_OK) continue;
    if (IsUnreadable(rc)) return OpenResult::Unreadable;
    Close();
    throw StorageError("cannot use " + _path + ": " + why);
  }
  // Statements for an existing table were prepared above. For a new file they can be prepared only
  // now that the table exists.
  if (!_get && !PrepareAll()) {
    Close();
    throw StorageError("cannot use " + _path + ": " + _lastError);
  }
  return OpenResult::Ok;
}

// A failed query leaves `s` null and counts as no table.
bool SqliteStore::HasPrefsTable() {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &s, nullptr);
  const bool found = s && sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return found;
}

bool SqliteStore::PrepareAll() {
  _get = Prepare("SELECT value FROM prefs WHERE key = ?1");
  // One row per key: a second write of the same key updates its value. ON CONFLICT(key) needs a
  // unique key column, so a table without one fails to prepare and is recognized as another
  // layout.
  _set = Prepare(
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
  _rename = Prepare("UPDATE prefs SET key = ?2 WHERE key = ?1");
  _deleteAll = Prepare("DELETE FROM prefs");
  return _get && _set && _delete && _rename && _deleteAll;
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    _lastError = sqlite3_errmsg(_db);
    return nullptr;
  }
  return s;
}

// Can be called repeatedly, since finalizing null does nothing and the pointers are cleared.
// Clearing _get also matters for the second opening, where TryOpen takes a null _get as not yet
// prepared.
void SqliteStore::Close() {
  for (sqlite3_stmt** s : {&_get, &_set, &_delete, &_rename, &_deleteAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

void SqliteStore::MoveAside(const std::string& why) {
  namespace fs = std::filesystem;
  std::string target = _path + ".unreadable-" + UtcStamp();
  // The stamp has one-second resolution, so a taken name gets "-2", then "-3". The "-wal" name is
  // tested too, because the journal moves along under it.
  for (int n = 2; fs::exists(target) || fs::exists(target + "-wal"); ++n)
    target = _path + ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(_path, target, ec);
  if (ec) throw StorageError(_path + " is not a readable database (" + why + ") and cannot be moved aside: " + ec.message());
  // A journal left beside the damaged file belongs with it; the shared-memory index is rebuilt.
  if (fs::exists(_path + "-wal")) fs::rename(_path + "-wal", target + "-wal", ec);
  fs::remove(_path + "-shm", ec);
  _movedAside = target;
  Report(_path + " is not a readable database (" + why + "); moved it to " + target +
         " and starting with empty preferences");
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  StatementUse use{_get};
  BindKey(_get, key);
  if (sqlite3_step(_get) != SQLITE_ROW || sqlite3_column_type(_get, 0) != SQLITE_TEXT) return fallback;
  // SQLite may return null for a text of length zero, which std::string must not be given. The
  // byte count keeps zero bytes inside the text.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(_get, 0));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_get, 0)));
}

std::int64_t SqliteStore::GetInt(const std::string& key, std::int64_t fallback) const {
  StatementUse use{_get};
  BindKey(_get, key);
  // Asking for the integer of a text value would make SQLite convert it, so the type is tested
  // first: a stored text "12" gives the fallback. A failed read does too.
  if (sqlite3_step(_get) != SQLITE_ROW || sqlite3_column_type(_get, 0) != SQLITE_INTEGER) return fallback;
  return sqlite3_column_int64(_get, 0);
}

bool SqliteStore::HasKey(const std::string& key) const {
  StatementUse use{_get};
  BindKey(_get, key);
  return sqlite3_step(_get) == SQLITE_ROW;
}

// Expects its parameters bound and leaves the reset to the caller's StatementUse. Deleting an
// absent key also ends in SQLITE_DONE and counts as success.
bool SqliteStore::RunWrite(sqlite3_stmt* statement, const std::string& key, const char* what) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) {
    NoteWrite(key, true);
    if (_inTransaction) _pending.push_back(key);
    return true;
  }
  const std::string reason = Reason(_db, rc);
  const std::string failure = "cannot " + std::string(what) + " \"" + key + "\" in " + _path + ": " + reason;
  NoteWrite(key, false, failure);
  Report(failure);
  // Some errors roll the whole transaction back: what it held before is lost too.
  if (_inTransaction && sqlite3_get_autocommit(_db)) FailPending(reason);
  return false;
}

void SqliteStore::FailPending(const std::string& reason) {
  // These keys were noted as good when written. If A and B succeed and C fails with a rollback,
  // all three end up marked failed.
  for (const std::string& key : _pending) NoteWrite(key, false, "cannot write \"" + key + "\" in " + _path + ": " + reason);
  _pending.clear();
  // The remaining writes of the scope now commit one by one, and CommitTransaction returns without
  // doing anything.
  _inTransaction = false;
}

// Without a transaction (the file is busy, say) each write still commits on its own.
void SqliteStore::OpenTransaction() {
  // IMMEDIATE takes the write lock now, so a busy file shows up here and not halfway through the
  // writes.
  _inTransaction = _db && sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  _pending.clear();
}

void SqliteStore::CommitTransaction() {
  if (!_inTransaction) return;
  const int rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    _pending.clear();
    _inTransaction = false;
    return;
  }
  // The reason is taken before ROLLBACK, which would replace the connection's error. A commit
  // refused as busy leaves the transaction open, hence the explicit rollback.
  const std::string reason = Reason(_db, rc);
  if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  Report("cannot commit " + std::to_string(_pending.size()) + " writes to " + _path + ": " + reason);
  FailPending(reason);
}

KeyValueStore::EntryKind SqliteStore::KindOf(const std::string& key) const {
  StatementUse use{_get};
  BindKey(_get, key);
  if (sqlite3_step(_get) != SQLITE_ROW) return EntryKind::None;
  switch (sqlite3_column_type(_get, 0)) {
    case SQLITE_TEXT: return EntryKind::Text;
    case SQLITE_INTEGER: return EntryKind::Integer;
    // Real, blob and NULL values end up here: HasKey finds them, but neither getter reads them.
    default: return EntryKind::Other;
  }
}

bool SqliteStore::RenameKey(const std::string& from, const std::string& to) {
  // Checked beforehand because an UPDATE that matches no row still succeeds, and a taken `to`
  // would break the primary key and be reported as a failed write.
  if (!HasKey(from) || HasKey(to)) return false;
  StatementUse use{_rename};
  BindKey(_rename, from);
  sqlite3_bind_text64(_rename, 2, to.data(), to.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return RunWrite(_rename, to, "write");
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  StatementUse use{_set};
  BindKey(_set, key);
  sqlite3_bind_text64(_set, 2, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  RunWrite(_set, key, "write");
}

void SqliteStore::SetInt(const std::string& key, std::int64_t value) {
  StatementUse use{_set};
  BindKey(_set, key);
  sqlite3_bind_int64(_set, 2, value);
  RunWrite(_set, key, "write");
}

void SqliteStore::DeleteKey(const std::string& key) {
  StatementUse use{_delete};
  BindKey(_delete, key);
  RunWrite(_delete, key, "delete");
}

void SqliteStore::DeleteAll() {
  StatementUse use{_deleteAll};
  // There is no single key to blame, so the outcome is noted under "*", where WriteFailureOf finds
  // it.
  RunWrite(_deleteAll, "*", "delete");
}

}  // namespace engine
