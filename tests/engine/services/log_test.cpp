/*
 * Checks that log lines go to the innermost live capture and to a file opened by path. The open
 * file and the echo setting belong to the logger as a whole, so the file test closes the one and
 * turns the other back on after each pass.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include "engine/storage/temp_dir.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureCollectsLinesWithTheirLevelInnermostFirst) {
  LogCapture outer;
  Log::Info("Ricochet!");
  {
    // While inner lives it takes the lines alone, so "boom" must not show up in outer, which
    // collects again after the brace.
    LogCapture inner;
    Log::Error("boom");
    ASSERT_EQ(inner.Lines().size(), 1u);
    EXPECT_EQ(inner.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(inner.Lines()[0].text, "boom");
  }
  Log::Warning("after");
  EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"Ricochet!", "after"}));
}

TEST(Log, FileReceivesEveryLineAndAppends) {
  testing_support::TempDir dir;
  const std::string path = dir.File("spirehold.log");
  for (const char* text : {"one", "two"}) {
    ASSERT_TRUE(Log::OpenFile(path));
    // Turning the echo off must not keep info lines out of the file.
    Log::SetEchoInfo(false);
    Log::Info(text);
    Log::Error(std::string(text) + " failed");
    Log::CloseFile();
    Log::SetEchoInfo(true);
  }
  EXPECT_EQ(testing_support::ReadAll(path), "one\nerror: one failed\ntwo\nerror: two failed\n");
}

TEST(Log, FileThatCannotBeOpenedIsReported) {
  testing_support::TempDir dir;
  EXPECT_FALSE(Log::OpenFile(dir.File("no/such/dir/spirehold.log")));
  Log::Info("still fine");  // no file, no crash
}

}  // namespace
