/*
 * Follows the level_start and level_finish events of a played session: their names, parameters and
 * order, and the count of levels played that is kept in the prefs. Each test but the first builds
 * a SessionWorld, steps it until a wave starts or is won, and reads what the recording sink
 * caught. A loss is forced by dealing the tower far more damage than it can take.
 */
#include <gtest/gtest.h>

#include "game/session/level_events.h"
#include "session_fixture.h"

namespace session_test {
namespace {

// Padding only fills up to three digits and never cuts: 7 becomes 007, while 1234 keeps all four.
TEST(LevelEvents, NamesHaveAtLeastThreeDigitsAndTheirKind) {
  const struct {
    int number;
    bool boss;
    const char* name;
  } table[] = {{7, false, "007_wave"}, {1, true, "001_boss"}, {42, false, "042_wave"}, {1234, true, "1234_boss"}};
  for (const auto& row : table) EXPECT_EQ(LevelEvents::LevelName(row.number, row.boss), row.name);
}

TEST(LevelEvents, FirstStartEverCountsTwoAndALossInTheSameWaveReportsTheSame) {
  SessionWorld w(SceneSpec{{WaveSpec{3, true}}});
  ASSERT_TRUE(w.StepUntil([&] { return !w.Events("level_start").empty(); }));
  // The fallback of -1 would show that nothing had been stored. The stored count and the event's
  // level_count are the same number.
  EXPECT_EQ(engine::Prefs(w.world).GetInt("levelsPlayed", -1), 2);
  const auto start = w.Events("level_start")[0];
  EXPECT_EQ(Int(start, "level_count"), 2);
  EXPECT_EQ(Str(start, "level_name"), "001_boss");
  EXPECT_EQ(Str(start, "level_type"), "boss");

  // No frame is stepped between the blow and the check, so the finish event must be sent within
  // TakeDamage itself. The count stays at 2 because only a start raises it.
  w.GetTower().TakeDamage(1e6f);
  const auto finish = w.Events("level_finish").at(0);
  EXPECT_EQ(Int(finish, "level_count"), 2);
  EXPECT_EQ(Str(finish, "level_name"), "001_boss");
}

// A count edited to the edge of the events' 32 bits, or past it, stops there.
TEST(LevelEvents, AHugeStoredCountStopsAtTheLimitInsteadOfWrapping) {
  // The three cases are the limit itself, one below it, which a single start brings to the limit,
  // and 2 to the 40th, which does not fit in 32 bits at all.
  for (const std::int64_t stored : {std::int64_t{2147483647}, std::int64_t{2147483646}, std::int64_t{1} << 40}) {
    SessionWorld w(SceneSpec{{WaveSpec{3}}});
    engine::Prefs(w.world).SetInt("levelsPlayed", stored);
    ASSERT_TRUE(w.StepUntil([&] { return !w.Events("level_start").empty(); }));
    EXPECT_EQ(Int(w.Events("level_start")[0], "level_count"), 2147483647) << stored;
    w.GetTower().TakeDamage(1e6f);
    EXPECT_EQ(Int(w.Events("level_finish").at(0), "level_count"), 2147483647) << stored;
  }
}

TEST(LevelEvents, StartAndFinishCarryTheirParametersInOrder) {
  SessionWorld w(SceneSpec{std::vector<WaveSpec>(1)});
  w.WinWaves(1);
  const auto& events = w.Events();
  // The next wave may already have started, so more than two events are allowed and only the first
  // two are examined.
  ASSERT_GE(events.size(), 2u);
  const std::vector<std::string> startKeys = {"level_number", "level_name", "level_count", "level_diff",
                                              "level_loop",   "level_random", "level_type", "game_mode"};
  // A finish repeats the start's keys in the same order and adds its own four at the end.
  std::vector<std::string> finishKeys = startKeys;
  for (const char* k : {"result", "time", "progress", "continue"}) finishKeys.push_back(k);
  auto keysOf = [](const engine::AnalyticsEvent& e) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : e.params) keys.push_back(k);
    return keys;
  };
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(keysOf(events[0]), startKeys);
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(keysOf(events[1]), finishKeys);
  EXPECT_EQ(Str(events[1], "level_diff"), "normal");
  EXPECT_EQ(Int(events[1], "level_random"), 0);
  EXPECT_EQ(Str(events[1], "game_mode"), "classic");
  EXPECT_EQ(Int(events[1], "continue"), 0);
  // The sink has written one line for each recorded event.
  EXPECT_EQ(w.sink->Lines().size(), events.size());
  EXPECT_EQ(w.world.Get<engine::Analytics>().Buffered(), 0u);  // flushed after each event
}

TEST(LevelEvents, AWinNamesTheNextWaveWhichThenStarts) {
  SessionWorld w(SceneSpec{std::vector<WaveSpec>(1)});
  w.WinWaves(5);  // absolute wave index 4 (wave number 5) is the last one won
  // WinWaves returns as soon as the wave index moves on, which can be before the next start is
  // sent, so the world steps on to the sixth start.
  w.StepUntil([&] { return w.Events("level_start").size() >= 6; });
  const auto finishes = w.Events("level_finish");
  ASSERT_EQ(finishes.size(), 5u);
  EXPECT_EQ(Str(finishes[4], "result"), "win");
  // Wave number 5 was won, yet the finish carries 6, the number of the wave to come.
  EXPECT_EQ(Int(finishes[4], "level_number"), 6);
  EXPECT_EQ(Int(finishes[4], "progress"), 100);
  const auto starts = w.Events("level_start");
  EXPECT_EQ(Int(starts[5], "level_number"), 6);
  EXPECT_EQ(Str(starts[5], "level_name"), "006_wave");
  // The first start reports 2, so the sixth reports 2 + 5 = 7.
  EXPECT_EQ(Int(starts[5], "level_count"), 7);
}

}  // namespace
}  // namespace session_test
