/*
 * Exercises the SQLite key-value store against real files: values across reopenings, durability
 * when the writing process dies, damaged or unusable files, and transactions. Each test gets a
 * temporary directory and a list collecting the notices the store sends. Crash tests fork a child
 * that writes and dies without cleaning up, and the parent then opens the same file to see what
 * survived. A damaged file is moved aside and replaced by a fresh store, while a file that cannot
 * be opened or written raises an error.
 */
#include "engine/storage/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <csignal>
#include <random>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using engine::StorageError;
using testing_support::ReadAll;
using testing_support::TempDir;

// GoogleTest builds a new fixture for each test, so directory and notices start empty. The order
// of the members matters: path is made from dir, which must be constructed before it.
struct SqliteStoreTest : ::testing::Test {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  std::vector<std::string> notices;
  SqliteStore::Notice notice = [this](const std::string& m) { notices.push_back(m); };

  // Finds the files the store put aside by the prefix of their names. Directory iteration has no
  // fixed order, so callers must not rely on which comes first.
  std::vector<fs::path> MovedAsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("prefs.db.unreadable-", 0) == 0) out.push_back(e.path());
    return out;
  }
};

TEST_F(SqliteStoreTest, WhatOneOpeningWritesTheNextReads) {
  // The explicit length carries the string past its embedded nul; 47 also takes in the literal's
  // terminating nul, so the value ends in one too.
  const std::string awkward("nul\0inside \xc3\xa9 \"quotes\" '; DROP TABLE prefs; --", 47);
  {
    SqliteStore store(path, notice);
    store.SetString("globalUpgradesData", "{\"money\":5}");
    store.SetString("awkward", awkward);
    store.SetString("empty", "");
    store.SetInt("levelsPlayed", 3);
    store.SetInt("levelsPlayed", 4);  // overwrite
    store.SetInt("min", INT64_MIN);
    store.SetInt("max", INT64_MAX);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
  }
  SqliteStore store(path, notice);
  EXPECT_EQ(store.GetString("globalUpgradesData"), "{\"money\":5}");
  EXPECT_EQ(store.GetString("awkward"), awkward);
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value, not a missing key, so the fallback must not be used.
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetInt("levelsPlayed", 1), 4);
  EXPECT_EQ(store.GetInt("min"), INT64_MIN);
  EXPECT_EQ(store.GetInt("max"), INT64_MAX);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("absent", 1), 1);
  // An entry of the other kind reads as the fallback, as in the in-memory store.
  EXPECT_EQ(store.GetInt("globalUpgradesData", -1), -1);
  EXPECT_EQ(store.GetString("levelsPlayed", "none"), "none");
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(store.MovedAside().empty());

  store.DeleteAll();
  // A second connection, opened while the first is still there, shows that the deletion reached
  // the file.
  SqliteStore again(path, notice);
  EXPECT_FALSE(again.HasKey("globalUpgradesData"));
  EXPECT_FALSE(again.HasKey("levelsPlayed"));
}

TEST_F(SqliteStoreTest, EachWriteIsOnDiskBeforeTheCallReturns) {
  // A child process writes and dies at once: no destructor, no close.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Raw new together with _exit keeps the destructor from running, so only the two calls
    // themselves can have put the values in the file.
    auto* store = new SqliteStore(path, [](const std::string&) {});
    store->SetString("globalUpgradesData", "saved");
    store->SetInt("levelsPlayed", 9);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SqliteStore store(path, notice);
  EXPECT_EQ(store.GetString("globalUpgradesData"), "saved");
  EXPECT_EQ(store.GetInt("levelsPlayed"), 9);

  // A second connection sees each write of the first while both are open.
  SqliteStore other(path, notice);
  store.SetInt("levelsPlayed", 10);
  EXPECT_EQ(other.GetInt("levelsPlayed"), 10);
}

TEST_F(SqliteStoreTest, FileHoldsTheDocumentedTableAndJournal) {
  {
    SqliteStore store(path, notice);
    store.SetString("s", "text");
    store.SetInt("i", 7);
  }
  sqlite3* db = nullptr;
  // Opens the file with SQLite directly, so table, column types and journal mode are checked
  // without the store's own reading code.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  sqlite3_exec(
      db, "SELECT key || ':' || typeof(value) FROM prefs ORDER BY key",
      [](void* out, int, char** cols, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        // Returning zero lets sqlite3_exec go on to the next row; any other value would abort the
        // query.
        return 0;
      },
      &rows, nullptr);
  std::vector<std::string> mode;
  // Write-ahead logging is recorded in the database file, so a new connection reports it too.
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** cols, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"i:integer", "s:text"}));
  EXPECT_EQ(mode, (std::vector<std::string>{"wal"}));
}

TEST_F(SqliteStoreTest, UnreadableFilesAreMovedAsideNeverDeleted) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, '\x5a'); }},
      {"a database of another layout",
       [](const std::string& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // This is a valid database with a table of the right name but other columns, so being
         // readable by SQLite is not enough: the layout has to match as well.
         sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a truncated database",
       [](const std::string& p) {
         {
           SqliteStore store(p, [](const std::string&) {});
           // 400 values of 300 bytes make at least 120000 bytes, so cutting the file in half loses
           // many pages. The enclosing block ends the store before the cut.
           for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
         }
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, its moved file included; otherwise the count of exactly
    // one below would fail.
    for (auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
    notices.clear();
    c.damage(path);
    // Taken before the store opens the file, to show that the move keeps the damaged bytes
    // unchanged.
    const std::string before = ReadAll(path);

    SqliteStore store(path, notice);
    const auto aside = MovedAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.MovedAside(), aside[0].string());
    // Compares inside EXPECT_TRUE so that a failure does not print the whole binary contents.
    EXPECT_TRUE(ReadAll(aside[0].string()) == before) << "the moved file differs from the damaged one";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(path), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(store.MovedAside()), std::string::npos) << notices[0];

    EXPECT_FALSE(store.HasKey("key0"));
    store.SetInt("levelsPlayed", 2);
    SqliteStore reopened(path, notice);
    EXPECT_EQ(reopened.GetInt("levelsPlayed"), 2);
    // The replacement is a sound database, so opening it again sends no further notice.
    EXPECT_EQ(notices.size(), 1u);
  }
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryOldFile) {
  for (int i = 0; i < 3; ++i) {
    // Overwrites the fresh database the previous round left. The rounds follow each other quickly,
    // so the names of the moved files must differ even then.
    std::ofstream(path, std::ios::binary) << "not a database " << i << std::string(200, '!');
    SqliteStore store(path, notice);
  }
  const auto aside = MovedAsideFiles();
  ASSERT_EQ(aside.size(), 3u);
  std::set<std::string> contents;
  // "not a database " has 15 characters, so the first 16 include the round's digit; three
  // different prefixes prove that no old file was overwritten.
  for (auto& p : aside) contents.insert(ReadAll(p.string()).substr(0, 16));
  EXPECT_EQ(contents.size(), 3u);
}

TEST_F(SqliteStoreTest, AFileThatCannotBeUsedIsNamedInTheError) {
  const std::string missingDir = dir.File("no/such/dir/prefs.db");
  try {
    SqliteStore store(missingDir, notice);
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_NE(std::string(e.what()).find(missingDir), std::string::npos) << e.what();
  }
  // The store must not create missing parent directories.
  EXPECT_FALSE(fs::exists(dir.File("no")));
}

TEST_F(SqliteStoreTest, AReadOnlyFileIsNamedInTheErrorAndLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  { SqliteStore store(path, notice); store.SetInt("kept", 1); }
  fs::permissions(path, fs::perms::owner_read);
  try {
    SqliteStore store(path, notice);
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // Write access is given back so the store can open the file again. The old value must still be
  // there, and a refused write must not count as damage that moves the file aside.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SqliteStore(path, notice).GetInt("kept"), 1);
  EXPECT_TRUE(MovedAsideFiles().empty());
}

// The text a writer stores for `money`: long enough to span several pages, and checkable, so
// a torn write would show.
std::string MoneyText(long money) {
  // The filler depends on the amount: 101 gives "money=101;707,707,..." and 102 gives "714,", so a
  // mix of two neighbouring records does not match either.
  std::string text = "money=" + std::to_string(money) + ";";
  while (text.size() < 6000) text += std::to_string(money * 7 % 1000) + ",";
  return text;
}

// Skips the six characters of "money=", reads the number up to the semicolon and rebuilds the full
// text from it. Any difference gives -1, which is below every amount the tests save.
long MoneyOf(const std::string& text) {
  const long money = std::stol(text.substr(6));
  return MoneyText(money) == text ? money : -1;
}

// Uses its own read-only connection. SQLite answers a single "ok" for a sound file; if opening
// fails the result stays empty and so cannot pass for one.
std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** cols, char**) {
          *static_cast<std::string*>(out) += cols[0] ? cols[0] : "";
          return 0;
        },
        &result, nullptr);
  sqlite3_close(db);
  return result;
}

// A writer killed (kill -9) at a random point of its writes, again and again: every time the
// store opens, passes its integrity check, and holds a whole record no poorer than before.
TEST_F(SqliteStoreTest, AWriterKilledAtAnyPointLosesNothingThatWasSaved) {
  { SqliteStore(path, notice).SetString("globalUpgradesData", MoneyText(100)); }
  long saved = 100;
  std::mt19937 random(11);
  int changed = 0;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    // The child sends one byte once its store is open, and the parent waits for it, so the random
    // delay starts when the child is about to write and not during its startup.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      auto* store = new SqliteStore(path, [](const std::string&) {});
      const char go = 'g';
      if (write(ready[1], &go, 1) != 1) _exit(3);
      // Amounts rise with each write and start above the last saved one, so a lower amount after
      // the kill would mean that a finished write was lost.
      for (long money = saved + 1;; ++money) {
        store->SetString("globalUpgradesData", MoneyText(money));
        store->SetInt("levelsPlayed", money);
      }
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early
    // instead of waiting forever.
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    // Waits up to 20 ms. The seed repeats the delays, but where in a write the kill lands still
    // depends on scheduling.
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself, for example with code 3, did not get killed while writing and
    // fails the trial.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore store(path, notice);
    EXPECT_TRUE(store.MovedAside().empty()) << "the store was found damaged";
    EXPECT_EQ(IntegrityCheck(path), "ok");
    const long money = MoneyOf(store.GetString("globalUpgradesData"));
    // Also catches a torn record, since its -1 is below the starting amount of 100.
    ASSERT_GE(money, saved) << "a torn or lost record";
    changed += money > saved ? 1 : 0;
    saved = money;
  }
  EXPECT_TRUE(notices.empty());
  EXPECT_GT(changed, 0) << "no kill came after a write: the test proved nothing";
}

TEST_F(SqliteStoreTest, ATransactionCommitsItsWritesTogetherOrNotAtAll) {
  { SqliteStore(path, notice).SetString("globalUpgradesData", "old"); }
  // Killed inside the transaction: neither write is there; after its end: both are.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto* store = new SqliteStore(path, [](const std::string&) {});
      store->BeginTransaction();
      // Begun twice on purpose: transactions nest, and the outermost end is the one that commits.
      store->BeginTransaction();
      store->SetString("globalUpgradesData", "new");
      store->EndTransaction();  // the inner end commits nothing
      store->SetInt("bestWave", 12);
      // Reads inside the transaction must already see its own writes. Code 4 tells the parent they
      // did not.
      if (store->GetString("globalUpgradesData") != "new" || store->GetInt("bestWave") != 12) _exit(4);
      if (commit) store->EndTransaction();
      // Without the outer end the process dies with the transaction open, so the next opening must
      // find the old string and no bestWave.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes did not read back inside it";
    SqliteStore store(path, notice);
    EXPECT_EQ(store.GetString("globalUpgradesData"), commit ? "new" : "old");
    EXPECT_EQ(store.GetInt("bestWave", -1), commit ? 12 : -1);
  }
  EXPECT_TRUE(notices.empty());
}

TEST_F(SqliteStoreTest, AFailedCommitMarksEveryWriteOfItFailed) {
  SqliteStore store(path, notice);
  store.SetString("globalUpgradesData", "old");
  // The journal may not grow: the commit of a large record cannot be written.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Capping file size at the journal's present length makes any write that would extend it fail,
  // as on a full disk.
  const auto walSize = static_cast<rlim_t>(fs::file_size(path + "-wal"));
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves the
  // write to fail with an error the store can handle.
  void (*xfsz)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit capped = before;
  // Lowers just the soft limit; the hard one stays, so the old value can be restored without
  // privileges.
  capped.rlim_cur = walSize;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
  {
    // The commit happens when this object goes out of scope at the brace, while the limit still
    // applies. The 256 KiB record cannot fit in the capped journal.
    engine::StoreTransaction saving(store);
    store.SetString("globalUpgradesData", std::string(256 * 1024, 'x'));
    store.SetInt("bestWave", 12);
  }
  // Limit and signal handler apply to the whole process, so both are restored before the checks
  // and the later write.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, xfsz);
  EXPECT_NE(store.WriteFailureOf("globalUpgradesData"), "");
  // The small write would have fitted by itself, but it shared the failed commit, so it is marked
  // failed and its key stays absent.
  EXPECT_NE(store.WriteFailureOf("bestWave"), "");
  EXPECT_EQ(store.GetString("globalUpgradesData"), "old");
  EXPECT_FALSE(store.HasKey("bestWave"));
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices.back().find(path), std::string::npos) << notices.back();
  // The store goes on writing once the disk has room.
  store.SetInt("bestWave", 13);
  // A later successful write of the same key clears its recorded failure.
  EXPECT_EQ(store.WriteFailureOf("bestWave"), "");
  EXPECT_EQ(store.GetInt("bestWave"), 13);
}

}  // namespace
