/*
 * Checks a directory lock kept through a named file that records the holder's process id. The lock
 * lasts as long as the object that took it, and a failed attempt explains itself in its problem
 * text.
 */
#include "engine/storage/dir_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/storage/temp_dir.h"

namespace {

TEST(DirLock, OneHolderAtATimeAndTheNextOneAfterIt) {
  testing_support::TempDir dir;
  {
    engine::DirLock first(dir.Path().string(), "spirehold.lock");
    ASSERT_TRUE(first.Held()) << first.Problem();
    EXPECT_EQ(testing_support::ReadAll(dir.File("spirehold.lock")), std::to_string(getpid()) + "\n");
    // Both objects live in one process, so the lock must also exclude a second holder there, not
    // just another process.
    engine::DirLock second(dir.Path().string(), "spirehold.lock");
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    EXPECT_NE(second.Problem().find("pid " + std::to_string(getpid())), std::string::npos) << second.Problem();
  }
  engine::DirLock again(dir.Path().string(), "spirehold.lock");
  EXPECT_TRUE(again.Held()) << again.Problem();
}

TEST(DirLock, ADirectoryThatIsNotThereIsNamed) {
  testing_support::TempDir dir;
  engine::DirLock lock(dir.File("missing"), "spirehold.lock");
  EXPECT_FALSE(lock.Held());
  // A missing directory is a failure of its own and must not be reported as a lock in use.
  EXPECT_FALSE(lock.InUse());
  EXPECT_NE(lock.Problem().find(dir.File("missing")), std::string::npos) << lock.Problem();
}

}  // namespace
