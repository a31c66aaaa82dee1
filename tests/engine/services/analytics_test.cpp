/*
 * Turns analytics events into JSON lines and follows them from the reporting object through its
 * buffer to a sink. One test formats events directly, one reads them back from a recording sink
 * registered in a world, and the file tests look at the bytes on disk. A reported event waits in
 * the buffer until a flush or, with a file sink, until the reporting object goes away.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/storage/temp_dir.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsLine;

TEST(AnalyticsLine, IsByteExactWithParametersInTheGivenOrder) {
  struct Case {
    AnalyticsEvent event;
    std::string line;
  };
  // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  const Case cases[] = {
      {{"level_start",
        {{"level_number", 6}, {"level_name", std::string("006_wave")}, {"level_diff", std::string("normal")}}},
       R"({"event": "level_start", "params": {"level_number": 6, "level_name": "006_wave", "level_diff": "normal"}})"},
      // Order is the caller's, not alphabetical.
      {{"e", {{"z", 1}, {"a", -2147483647 - 1}}}, R"({"event": "e", "params": {"z": 1, "a": -2147483648}})"},
      {{"empty", {}}, R"({"event": "empty", "params": {}})"},
      {{"quote\"d", {{"k\\", std::string("line\nbreak\t\"q\" é")}}},
       R"({"event": "quote\"d", "params": {"k\\": "line\nbreak\t\"q\" é"}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsLine(c.event), c.line);
}

TEST(Analytics, EventsReachTheSinkOnlyWhenFlushedAndInOrder) {
  engine::World world;
  auto& sink = engine::RecordAnalytics(world);
  auto& sdk = world.Get<engine::Analytics>();
  sdk.ReportEvent("first", {{"n", 1}});
  sdk.ReportEvent("second", {{"s", std::string("x")}});
  EXPECT_TRUE(sink.Events().empty());
  sdk.FlushBuffer();
  ASSERT_EQ(sink.Lines(), (std::vector<std::string>{R"({"event": "first", "params": {"n": 1}})",
                                                     R"({"event": "second", "params": {"s": "x"}})"}));
  // Nothing was reported since the last flush, so the count must stay at 2: a flush empties the
  // buffer and does not send an event twice.
  sdk.FlushBuffer();
  EXPECT_EQ(sink.Events().size(), 2u);
}

TEST(Analytics, FileSinkAppendsAcrossRunsAndKeepsWhatIsLeftInTheBuffer) {
  testing_support::TempDir dir;
  const std::string path = dir.File("analytics.jsonl");
  {
    engine::Analytics sdk;
    sdk.SetSink(std::make_unique<engine::FileAnalyticsSink>(path));
    sdk.ReportEvent("level_start", {{"level_number", 1}});
    sdk.FlushBuffer();
    // On disk as soon as the flush returns.
    EXPECT_EQ(testing_support::ReadAll(path), "{\"event\": \"level_start\", \"params\": {\"level_number\": 1}}\n");
    // No flush follows. The line has to reach the file when sdk is destroyed at the closing brace,
    // which is why the final text holds it between the other two.
    sdk.ReportEvent("unflushed", {});
  }
  {
    engine::Analytics sdk;
    sdk.SetSink(std::make_unique<engine::FileAnalyticsSink>(path));
    sdk.ReportEvent("level_finish", {{"result", std::string("win")}});
    sdk.FlushBuffer();
  }
  EXPECT_EQ(testing_support::ReadAll(path),
            "{\"event\": \"level_start\", \"params\": {\"level_number\": 1}}\n"
            "{\"event\": \"unflushed\", \"params\": {}}\n"
            "{\"event\": \"level_finish\", \"params\": {\"result\": \"win\"}}\n");
}

TEST(Analytics, FileSinkNamesAFileItCannotOpen) {
  testing_support::TempDir dir;
  // The parent directory "missing" is never created, so the file cannot be opened for writing.
  const std::string path = dir.File("missing/analytics.jsonl");
  try {
    engine::FileAnalyticsSink sink(path);
    FAIL() << "opened " << path;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

}  // namespace
