/*
 * Runs whole plays of the shipped game scene without a screen and checks the summary, the printed
 * lines, the analytics events and the saved money against each other. Play is the common path: it
 * saves a record into a fresh store, seeds the random numbers, loads the scene, lets HeadlessPlay
 * run it and reads the store back through a second record. Tests that need a frame limit or an
 * extra component in the scene build their world by hand in the same order. The wave helpers work
 * out independently which waves are bosses and which pass of the list they belong to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/headless_play.h"
#include "game/session/level_events.h"
#include "tests/shipped_kinds.h"

namespace {

// The scene's speed controller sets normal speed as it starts: a speed set after it holds.
class PlaySpeed : public engine::Component {
 public:
  explicit PlaySpeed(float speed) : _speed(speed) {}
  void Start() override { GetWorld().GetTime().SetTimeScale(_speed); }

 private:
  float _speed;
};

struct PlayResult {
  std::string output;
  PlaySummary summary;
  std::vector<engine::AnalyticsEvent> events;
  float storedMoney = 0.f;
};

// A whole seeded play of the shipped game scene by a player who saved `moneyBefore` coins
// (and bought what `buy` sets), at a game speed.
PlayResult Play(std::uint64_t seed, float moneyBefore, std::optional<std::int32_t> maxWaves = std::nullopt,
                float speed = 1.f, const std::function<void(SaveSystem::PlayerData&)>& buy = {}) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  {
    // The record lives in its own block, so it is saved and gone before the scene loads; from then
    // on the store carries the coins and levels into the play.
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.money = moneyBefore;
    if (buy) buy(saved);
    saved.SaveGlobalData();
  }
  world.GetTime().SetTimeScale(speed);
  // Recording starts before the scene is loaded, so events sent while it starts are caught as
  // well.
  auto& sink = engine::RecordAnalytics(world);
  world.Get<engine::Random>().Seed(seed);
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  std::ostringstream out;
  PlayResult result;
  result.summary = HeadlessPlay(world, out, maxWaves).Run();
  result.output = out.str();
  result.events = sink.Events();
  // Loaded afresh from the store, so storedMoney shows what the play saved and can be held against
  // the summary's own figure.
  SaveSystem::PlayerData stored(ShippedKinds(), engine::Prefs(world));
  stored.LoadGlobalData();
  result.storedMoney = stored.Money();
  return result;
}

// Searches the parameters in order and throws when the key is absent, so a missing parameter fails
// the test by name. The reference points into the event, which must outlive it.
const engine::AnalyticsValue& Param(const engine::AnalyticsEvent& e, const std::string& key) {
  for (const auto& [k, v] : e.params)
    if (k == key) return v;
  throw std::out_of_range(key);
}
// std::get throws if the value is of another type, so reading a parameter also checks that it was
// sent as a 32-bit integer.
int Int(const engine::AnalyticsEvent& e, const char* key) { return std::get<std::int32_t>(Param(e, key)); }
std::string Str(const engine::AnalyticsEvent& e, const char* key) { return std::get<std::string>(Param(e, key)); }

// Positions 4 and 9 of the shipped list are boss waves; the list restarts at position 5.
bool IsBossWaveNumber(int number) {
  const int absolute = number - 1;
  // The first ten waves map straight to positions 0 to 9, later ones cycle through 5 to 9. Wave 15
  // has absolute index 14, so its position is 5 + (14 - 10) % 5 = 9, a boss; wave 11 lands on
  // position 5, a normal one.
  const int position = absolute < 10 ? absolute : 5 + (absolute - 10) % 5;
  return position == 4 || position == 9;
}
int LoopOf(int number) {
  const int absolute = number - 1;
  // Waves 1 to 10 are loop 0, then each five waves make a loop: wave 11 gives 1 + 0 / 5 = 1 and
  // wave 16 gives 1 + 5 / 5 = 2.
  return absolute < 10 ? 0 : 1 + (absolute - 10) / 5;
}

void ExpectNamedAsItsWave(const engine::AnalyticsEvent& e) {
  // The number is taken from the event itself, not from its place in the list, so the check also
  // fits a winning finish, which carries the number of the following wave.
  const int number = Int(e, "level_number");
  const bool boss = IsBossWaveNumber(number);
  EXPECT_EQ(Str(e, "level_name"), LevelEvents::LevelName(number, boss));
  EXPECT_EQ(Str(e, "level_type"), boss ? "boss" : "normal");
  EXPECT_EQ(Int(e, "level_loop"), LoopOf(number));
}

class SeededPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SeededPlay, RunsToTheTowersFallWithCompleteLevelEventsAndTheMoneySaved) {
  const PlayResult play = Play(GetParam(), 100.f);
  ASSERT_TRUE(play.summary.towerDied) << play.output;
  // Without purchases the tower falls somewhere from wave 3 to wave 12.
  EXPECT_GE(play.summary.wavesCompleted, 2) << play.output;
  EXPECT_LE(play.summary.wavesCompleted, 11) << play.output;

  const auto& events = play.events;
  // A start and a finish for each won wave and for the lost one: 4 waves won give 2 * 5 = 10
  // events. Asserted first because the loop reads events in pairs and would run past the end of an
  // odd list.
  ASSERT_EQ(events.size(), static_cast<std::size_t>(2 * (play.summary.wavesCompleted + 1)));
  for (std::size_t i = 0; i < events.size(); i += 2) {
    SCOPED_TRACE(i);
    const auto& start = events[i];
    const auto& finish = events[i + 1];
    // Events 0 and 1 belong to wave 1, events 6 and 7 to wave 4.
    const int wave = static_cast<int>(i / 2) + 1;
    ASSERT_EQ(start.name, "level_start");
    ASSERT_EQ(finish.name, "level_finish");
    EXPECT_EQ(Int(start, "level_number"), wave);
    EXPECT_EQ(Int(start, "level_count"), wave + 1);  // a fresh store starts at 1 and counts up
    EXPECT_EQ(Int(finish, "level_count"), wave + 1);
    ExpectNamedAsItsWave(start);
    ExpectNamedAsItsWave(finish);
    const bool last = i + 2 == events.size();
    EXPECT_EQ(Str(finish, "result"), last ? "lose" : "win");
    // A win names the wave that comes next.
    EXPECT_EQ(Int(finish, "level_number"), last ? wave : wave + 1);
    if (!last) {
      EXPECT_EQ(Int(finish, "progress"), 100);
    }
    EXPECT_GE(Int(finish, "time"), 0);
  }
  EXPECT_LT(Int(events.back(), "progress"), 100);

  EXPECT_GT(play.summary.coinsEarned, 0.f);
  // The 100 coins held beforehand must survive, with the earnings added exactly once.
  EXPECT_FLOAT_EQ(play.storedMoney, 100.f + play.summary.coinsEarned);
  EXPECT_FLOAT_EQ(play.summary.coinsSaved, play.storedMoney);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededPlay, ::testing::Values(1u, 7u, 2024u));

TEST(HeadlessPlay, TheSameSeedGivesTheSameLinesAndEvents) {
  const PlayResult a = Play(5, 0.f);
  const PlayResult b = Play(5, 0.f);
  EXPECT_EQ(a.output, b.output);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i)
    EXPECT_EQ(engine::AnalyticsLine(a.events[i]), engine::AnalyticsLine(b.events[i]));
  // One line per won wave, one for the lost wave and the summary.
  std::size_t lines = 0;
  for (char c : a.output) lines += c == '\n' ? 1 : 0;
  // Three won waves, for instance, make 3 + 2 = 5 lines.
  EXPECT_EQ(lines, static_cast<std::size_t>(a.summary.wavesCompleted + 2));
}

TEST(HeadlessPlay, AWaveLimitStopsAfterTheLastWonWaveAndKeepsTheMoney) {
  const PlayResult play = Play(1, 40.f, 2);
  EXPECT_FALSE(play.summary.towerDied);
  EXPECT_EQ(play.summary.wavesCompleted, 2);
  // Two starts and two finishes: a fifth event would mean that a third wave had been announced
  // after the limit.
  ASSERT_EQ(play.events.size(), 4u);
  EXPECT_EQ(Str(play.events.back(), "result"), "win");
  EXPECT_GT(play.summary.coinsEarned, 0.f);
  EXPECT_FLOAT_EQ(play.storedMoney, 40.f + play.summary.coinsEarned);
}

TEST(HeadlessPlay, AFrameLimitIsNamedAsTheReasonTheStandingPlayStopped) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  std::ostringstream out;
  // The limit of 5 waves is far out of reach in 60 frames, so the frame limit is what ends the
  // play, during wave 1 and with the tower standing.
  const PlaySummary summary = HeadlessPlay(world, out, 5).Run(60);
  EXPECT_FALSE(summary.towerDied);
  EXPECT_NE(out.str().find("wave 1 normal unfinished: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("play over (frame limit of 60 reached): 0 waves completed"), std::string::npos) << out.str();
}

// Eight frames of a game second play as sixty do: the same waves, give or take one, over
// nearly the same game time (whole frames of 0.13 s would stretch every wait and cycle).
TEST(HeadlessPlay, GameSpeedDoesNotChangeTheOutcome) {
  // The levels are bought so that attack speed and ricochets, which depend on timing, weigh in the
  // comparison between speeds.
  const auto upgraded = [](SaveSystem::PlayerData& p) {
    p.GetUpgrade("Damage").Level = 3;
    p.GetUpgrade("AttackSpeed").Level = 3;
    p.GetUpgrade("RicochetChance").Level = 10;
  };
  for (std::uint64_t seed : {2u, 9u}) {
    const PlaySummary normal = Play(seed, 0.f, std::nullopt, 1.f, upgraded).summary;
    ASSERT_TRUE(normal.towerDied);
    for (float speed : {4.f, 6.f, 8.f}) {
      const PlaySummary fast = Play(seed, 0.f, std::nullopt, speed, upgraded).summary;
      EXPECT_TRUE(fast.towerDied) << seed << " at " << speed;
      EXPECT_NEAR(fast.wavesCompleted, normal.wavesCompleted, 1) << seed << " at " << speed;
      EXPECT_NEAR(fast.mobsKilled, normal.mobsKilled, 3) << seed << " at " << speed;
      // The tolerance is 2.5 percent of the normal run: 200 game seconds allow a difference of 5.
      EXPECT_NEAR(fast.gameSeconds, normal.gameSeconds, 0.025 * normal.gameSeconds) << seed << " at " << speed;
    }
  }
}

// Far above the command line's bound several waves end within one frame: each still has its
// line, in order, named as its own wave.
TEST(HeadlessPlay, EveryWonWaveHasItsLineWhenSeveralEndInOneFrame) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  world.Get<engine::Random>().Seed(3);
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  // Added after the scene has loaded, so that its Start comes after the speed controller's and the
  // 3000 is not set back to normal.
  world.ActiveScene()->CreateObject("PlaySpeed").AddComponent<PlaySpeed>(3000.f);
  std::ostringstream out;
  const PlaySummary summary = HeadlessPlay(world, out, std::nullopt).Run();
  std::istringstream lines(out.str());
  int expected = 1;
  for (std::string line; std::getline(lines, line);) {
    // Lines without this mark, such as the lost wave's and the summary, are passed over and do not
    // advance the expected number.
    if (line.find(" won: ") == std::string::npos) continue;
    const std::string name = "wave " + std::to_string(expected) + (IsBossWaveNumber(expected) ? " boss" : " normal");
    // rfind with position 0 can match only at the start of the line, so a skipped, repeated or
    // misnamed wave shows up here.
    EXPECT_EQ(line.rfind(name + " won: ", 0), 0u) << line;
    ++expected;
  }
  EXPECT_GE(summary.wavesCompleted, 3) << out.str();
  // The counter starts at 1 and moves on once for each line found, so one less than it is the
  // number of won waves printed.
  EXPECT_EQ(expected - 1, summary.wavesCompleted) << out.str();
}

TEST(HeadlessPlayLine, TheFirstWaveShowsTheDamageBoughtInTheMenu) {
  const PlayResult fresh = Play(1, 0.f, 1);
  const PlayResult bought = Play(1, 0.f, 1, 1.f, [](SaveSystem::PlayerData& d) { d.GetUpgrade("Damage").Level = 3; });
  // This record is given no store; it serves only to turn the two damage levels into the text the
  // line should end with.
  SaveSystem::PlayerData levels{ShippedKinds()};
  const std::string base = levels.GetUpgrade("Damage").StringValue();
  levels.GetUpgrade("Damage").Level = 3;
  const std::string raised = levels.GetUpgrade("Damage").StringValue();
  // If both levels read the same, the two checks below could not tell a bought upgrade from a
  // missing one.
  ASSERT_NE(base, raised);
  const auto endsWith = [](const std::string& output, const std::string& tail) {
    const std::string line = output.substr(0, output.find('\n'));
    // Looks at the first line alone. The length is compared first because the subtraction is
    // unsigned and would wrap round for a line shorter than the tail.
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(fresh.output, ", damage " + base)) << fresh.output;
  EXPECT_TRUE(endsWith(bought.output, ", damage " + raised)) << bought.output;
}

}  // namespace
