/*
 * Runs a session in a small scene stepped in frames of 1/64 s and checks when waves start, in what
 * order, how hard they are, what they pay and what the tower's death leaves behind. A test
 * describes its waves in a SceneSpec, builds a SessionWorld from it, then subscribes to
 * OnWaveChanged or polls inside StepUntil. Subscribing comes before stepping, so that wave 0 is
 * heard too. Several predicates also kill the living mobs, because a wave ends through their
 * deaths. Results are read from the session, the player's record, the recorded events and the
 * scene's objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "session_fixture.h"
#include "tests/shipped_kinds.h"

namespace session_test {
namespace {

TEST(SessionLoop, WavesStartOneSecondAfterThePlayAndAfterEachWaveEnd) {
  SessionWorld w(SceneSpec{{WaveSpec{1}, WaveSpec{1}}});
  std::vector<double> starts;
  w.GetSession().OnWaveChanged.Add([&] { starts.push_back(w.GameTime()); });
  const double sceneStart = kFrame;  // the first frame runs the session's start
  ASSERT_TRUE(w.StepUntil([&] { return starts.size() == 1; }));
  EXPECT_DOUBLE_EQ(starts[0] - sceneStart, 1.0);

  // Ten frames, about 0.16 s, let the wave's one mob appear. Nothing later in this test kills
  // mobs, so one that came after KillLiving would keep the wave open.
  w.Step(10);
  w.KillLiving();
  double waveEnd = 0.0;
  // Zero stands for "end not seen yet", so waveEnd keeps the time of the first check that finds a
  // level_finish event.
  w.StepUntil([&] {
    if (waveEnd == 0.0 && !w.Events("level_finish").empty()) waveEnd = w.GameTime();
    return starts.size() == 2;
  });
  ASSERT_GT(waveEnd, 0.0);
  // Half a frame of tolerance absorbs rounding but still fails a start that is one whole frame
  // early or late.
  EXPECT_NEAR(starts[1] - waveEnd, 1.0, kFrame / 2);
}

// At speed 2 the pause is 1/2 s under factor 1 and 1/(2 × 1.5) = 1/3 s under factor 1.5. Spawns
// fall on whole frames, so the ranges below leave room for one count each: 33 frames for the first
// wave and 23 for the second.
TEST(SessionLoop, SpawnPauseIsOneFramePlusTheInverseOfTheSpeedInForce) {
  // A fixed step sets the wave-speed factor to 1.5; the first wave still spawns at factor 1.
  Session::WaveMultiplications step;
  step.waveSpeed = 1.5f;
  SceneSpec setup{{WaveSpec{2, false, 2.f}, WaveSpec{3, false, 2.f}}};
  setup.steps = {step};
  SessionWorld w(setup);
  std::vector<std::vector<double>> spawnTimes(2);
  w.StepUntil([&] {
    Session& s = w.GetSession();
    // The list repeats, so the play would go on into wave 2, for which spawnTimes has no entry.
    if (s.AbsoluteWaveIndex() >= 2) return true;
    const int spawned = s.CurrentWave().SpawnedMobs();
    auto& times = spawnTimes[static_cast<std::size_t>(s.AbsoluteWaveIndex())];
    if (spawned > static_cast<int>(times.size())) times.push_back(w.GameTime());
    w.KillLiving();
    return false;
  });
  ASSERT_EQ(spawnTimes[0].size(), 2u);
  ASSERT_EQ(spawnTimes[1].size(), 3u);
  const double firstGap = spawnTimes[0][1] - spawnTimes[0][0];
  EXPECT_GE(firstGap, kFrame + 0.5);
  EXPECT_LT(firstGap, 2 * kFrame + 0.5);
  for (std::size_t i = 1; i < 3; ++i) {
    const double gap = spawnTimes[1][i] - spawnTimes[1][i - 1];
    EXPECT_GE(gap, kFrame + 1.0 / 3.0);
    EXPECT_LT(gap, 2 * kFrame + 1.0 / 3.0);
  }
}

TEST(SessionLoop, BiomesChangeEveryTenWavesAndComeRoundAgain) {
  SceneSpec setup{std::vector<WaveSpec>(1)};
  // Differs from the first zero point on purpose: waves 0 to 9 must stay where the scene was
  // placed, and the zero point itself is used when the biome returns at wave 30.
  setup.scenePlacement = {1.f, 0.f, 1.f};
  setup.biomeZeroPoints = {{0.f, 0.f, 0.f}, {200.f, 0.f, 0.f}, {400.f, 0.f, 0.f}};
  SessionWorld w(setup);
  std::vector<engine::Vec3> placeByWave;
  std::vector<engine::Vec3> cameraByWave;
  // Read inside the event, so the move to a new biome must already be done when the wave change is
  // announced. The vector index equals the absolute wave number.
  w.GetSession().OnWaveChanged.Add([&] {
    placeByWave.push_back(w.Find("spawningAndTower").GetTransform().Position());
    cameraByWave.push_back(w.Find("camera").GetTransform().Position());
  });
  w.WinWaves(40);
  ASSERT_GE(placeByWave.size(), 40u);
  const struct {
    int firstWave;
    engine::Vec3 place;
  } table[] = {{0, {1.f, 0.f, 1.f}}, {10, {200.f, 0.f, 0.f}}, {20, {400.f, 0.f, 0.f}}, {30, {0.f, 0.f, 0.f}}};
  for (const auto& row : table)
    for (int wave = row.firstWave; wave < row.firstWave + 10; ++wave) {
      SCOPED_TRACE(wave);
      EXPECT_EQ(placeByWave[static_cast<std::size_t>(wave)], row.place);
    }
  // Wave 30 opens a biome, 30 / 10 = 3 and 3 mod 3 = 0, so the camera must have arrived at cam0 by
  // then. Wave 15 lies in the middle of biome 1.
  EXPECT_EQ(cameraByWave[30], w.Find("cam0").GetTransform().Position());
  EXPECT_EQ(cameraByWave[15], w.Find("cam1").GetTransform().Position());
}

TEST(SessionLoop, TheListStartsAgainFromItsRepeatingIndexWithFreshWaves) {
  // The mob counts 1 to 5 all differ, so a count alone tells which configured wave was handed out.
  SceneSpec setup{{WaveSpec{1}, WaveSpec{2}, WaveSpec{3}, WaveSpec{4}, WaveSpec{5}}};
  setup.repeatingStartIndex = 2;
  SessionWorld w(setup);
  struct Seen {
    int position, loop, absolute;
  };
  std::vector<Seen> seen;
  // Thirteen slots, because the predicate stores a count before it tests for wave 12.
  std::vector<float> mobsByWave(13, 0.f);
  Session& s = w.GetSession();
  s.OnWaveChanged.Add([&] { seen.push_back({s.CurrentWaveIndex(), s.Loop(), s.AbsoluteWaveIndex()}); });
  w.StepUntil([&] {
    w.KillLiving();
    if (s.AbsoluteWaveIndex() < 13)
      mobsByWave[static_cast<std::size_t>(s.AbsoluteWaveIndex())] = s.CurrentWave().WaveMobsCount();
    return s.AbsoluteWaveIndex() >= 12;
  });
  // From wave 5 on, the position is 2 + (n - 5) mod 3 and the loop is 1 + (n - 5) / 3 in whole
  // numbers. Wave 9 gives position 3 in loop 2, and wave 11 gives position 2 in loop 3.
  const int positions[] = {0, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2};
  const int loops[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
  ASSERT_GE(seen.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].position, positions[i]);
    EXPECT_EQ(seen[i].loop, loops[i]);
    EXPECT_EQ(seen[i].absolute, static_cast<int>(i));
    // The configured wave at that position, whole again: it hands out its full count.
    EXPECT_FLOAT_EQ(mobsByWave[i], static_cast<float>(positions[i] + 1));
  }
}

TEST(SessionLoop, APlayStartedAtAWaveMeetsItAsThePlayThatReachedIt) {
  Session::WaveMultiplications step;
  step.isIncremental = true;
  step.waveSpeedPerWave = 0.25f;
  step.healthPerWave = 2.f;
  SceneSpec setup{{WaveSpec{1}, WaveSpec{2}, WaveSpec{3}, WaveSpec{4}, WaveSpec{5}}};
  setup.repeatingStartIndex = 2;
  setup.steps = {step};
  struct Seen {
    int first = -1;  // the first wave the play began
    int position = -1, loop = -1;
    float pace = 0.f, mobs = 0.f, health = 0.f;
  };
  // Plays the same setup up to the first spawn of wave 9, either from wave 0 or started there, and
  // returns what that wave looked like.
  auto waveNine = [&](bool started) {
    SessionWorld w(setup);
    Session& s = w.GetSession();
    // Has to come before the first step, since the first frame runs the session's start.
    if (started) s.StartAtWave(9);
    Seen seen;
    // The pace of a wave's spawns is the one in force as it begins.
    float paceAtStart = 0.f;
    s.OnWaveChanged.Add([&] {
      if (seen.first < 0) seen.first = s.AbsoluteWaveIndex();
      if (s.AbsoluteWaveIndex() == 9) paceAtStart = s.WaveSpeedMultiplication();
    });
    w.StepUntil([&] {
      // Checked before KillLiving, so the mob just spawned is still alive and front() has
      // something to return.
      if (seen.position < 0 && s.AbsoluteWaveIndex() == 9 && s.CurrentWave().SpawnedMobs() > 0) {
        seen = {seen.first, s.CurrentWaveIndex(), s.Loop(), paceAtStart, s.CurrentWave().WaveMobsCount(),
                w.Living().front()->Health()};
        return true;
      }
      w.KillLiving();
      return false;
    });
    return seen;
  };
  const Seen reached = waveNine(false);
  const Seen started = waveNine(true);
  // Stops here if wave 9 was not reached: two untouched results, both at -1, would otherwise
  // compare as equal.
  ASSERT_EQ(reached.position, 3);
  EXPECT_EQ(reached.first, 0);
  EXPECT_EQ(started.first, 9);
  EXPECT_EQ(started.position, reached.position);
  EXPECT_EQ(started.loop, reached.loop);
  EXPECT_FLOAT_EQ(reached.pace, 3.f);  // 1 + 0.25 × 8, from wave 8's last spawn
  EXPECT_FLOAT_EQ(started.pace, reached.pace);
  EXPECT_FLOAT_EQ(started.mobs, reached.mobs);
  EXPECT_FLOAT_EQ(started.health, reached.health);
}

// The second step takes over at wave 10 and grows from there. With a base health of 10, wave 10
// has 10 × 1.5 = 15 and wave 13 has 10 × (1.5 + 0.1 × 3) = 18. Damage gets no growth per wave and
// stays doubled.
TEST(SessionLoop, DifficultyStepsMultiplyTheMobsOfTheirWaves) {
  Session::WaveMultiplications fixed;
  Session::WaveMultiplications later;
  later.startWaveIndex = 10;
  later.isIncremental = true;
  later.health = 1.5f;
  later.healthPerWave = 0.1f;
  later.damage = 2.f;
  SceneSpec setup{std::vector<WaveSpec>(1)};
  setup.steps = {fixed, later};
  SessionWorld w(setup);
  std::vector<float> healthByWave;
  std::vector<float> damageByWave;
  w.StepUntil([&] {
    // Each mob dies in the pass that records it, so it is recorded once. With one mob to a wave,
    // the vector index is the wave number.
    for (Mob::Mob* mob : w.Living()) {
      healthByWave.push_back(mob->MaxHealth());
      damageByWave.push_back(mob->Damage());
      mob->Die();
    }
    return w.GetSession().AbsoluteWaveIndex() >= 14;
  });
  ASSERT_GE(healthByWave.size(), 14u);
  EXPECT_FLOAT_EQ(healthByWave[9], 10.f);
  EXPECT_FLOAT_EQ(damageByWave[9], 1.f);
  EXPECT_FLOAT_EQ(healthByWave[10], 15.f);
  EXPECT_NEAR(healthByWave[13], 18.f, 1e-4f);
  EXPECT_FLOAT_EQ(damageByWave[13], 2.f);
}

// The pair 2.5 and 3.5 tells the rounding modes apart: half up would pay 3 and 4, half to even
// pays 2 and 4.
TEST(SessionLoop, WaveRewardsRoundCoinsHalfToEvenAndKeepIngotFractions) {
  const struct {
    float coins;
    float paid;
  } table[] = {{2.5f, 2.f}, {3.5f, 4.f}, {2.4f, 2.f}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.coins);
    SessionWorld w(SceneSpec{std::vector<WaveSpec>(1)});
    w.Player().GetUpgrade("CoinsForWave").StartValue = row.coins;
    w.Player().GetUpgrade("IronIngotsForWave").StartValue = 1.7f;
    w.WinWaves(1);
    w.Step();
    EXPECT_FLOAT_EQ(w.Player().Money(), row.paid);
    EXPECT_FLOAT_EQ(w.Player().Ingots(), 1.7f);
  }
}

TEST(SessionEnd, TowerDeathReportsTheLossSavesTheMoneyAndShowsTheStatistics) {
  const struct {
    // Progress is the share of the wave killed, as a rounded percentage: 3 of 8 is 37.5 and is
    // reported as 38, where cutting off would give 37.
    int dead, total, progress;
  } table[] = {{7, 20, 35}, {3, 8, 38}, {0, 4, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.total);
    auto store = std::make_unique<engine::MemoryStore>();
    {
      // A player with 50 coins saved.
      SaveSystem::PlayerData saved(ShippedKinds(), *store);
      saved.money = 50.f;
      saved.SaveGlobalData();
    }
    SessionWorld w(SceneSpec{{WaveSpec{row.total, false, 60.f}}}, std::move(store));
    SaveSystem::PlayerData& player = w.Player();
    ASSERT_FLOAT_EQ(player.Money(), 50.f);
    const int rangeBefore = player.GetUpgrade("Range").Level;
    player.GetUpgrade("Range").UpgradeLevel();  // bought with ingots during the play
    // An empty group list means the last mob has been handed out. The two further frames let it
    // appear before the living are counted.
    ASSERT_TRUE(w.StepUntil([&] { return w.GetSession().CurrentWave().mobs.empty(); }));
    w.Step(2);
    auto living = w.Living();
    ASSERT_EQ(living.size(), static_cast<std::size_t>(row.total));
    for (int i = 0; i < row.dead; ++i) living[static_cast<std::size_t>(i)]->Die();
    player.SetMoney(player.Money() + 30.f);
    // Set after the kills and unlike any of the dead counts, so the 12 on the screen must come
    // from the tower's counter.
    w.GetTower().mobsKilled = 12;

    // No frame is stepped after this, so the event, the save and the screen must all be done
    // within the call.
    w.GetTower().TakeDamage(1e6f);

    const auto finishes = w.Events("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(Str(finishes[0], "result"), "lose");
    EXPECT_EQ(Int(finishes[0], "progress"), row.progress);
    EXPECT_FLOAT_EQ(player.Money(), 80.f);
    // A second record over the same storage shows what was really saved: the money with the 30
    // earned, but not the Range level bought during the play.
    SaveSystem::PlayerData reloaded(ShippedKinds(), engine::Prefs(w.world));
    reloaded.LoadGlobalData();
    EXPECT_FLOAT_EQ(reloaded.money, 80.f);
    EXPECT_EQ(reloaded.GetUpgrade("Range").Level, rangeBefore);
    EXPECT_TRUE(w.Find("gameover").ActiveSelf());
    EXPECT_EQ(w.Find("stats").GetComponent<engine::Text>()->GetText(),
              "Mobs killed:\n<size=64>12</size>\n\nWaves completed:\n<size=64>0</size>");
  }
}

TEST(SessionEnd, GameOverButtonsWorkOnceAndSpawningRunsOnBehindTheScreen) {
  for (const char* button : {"restart", "mainMenu"}) {
    SCOPED_TRACE(button);
    SessionWorld w(SceneSpec{{WaveSpec{50, false, 4.f}}});
    ASSERT_TRUE(w.StepUntil([&] { return w.GetSession().CurrentWave().SpawnedMobs() >= 2; }));
    w.GetTower().TakeDamage(1e6f);
    const int spawnedAtDeath = w.GetSession().CurrentWave().SpawnedMobs();
    // At speed 4 a spawn takes 1/4 s and a frame, 17 frames in all, so 60 frames bring several
    // more mobs and stay far from the wave's 50.
    w.Step(60);
    EXPECT_GT(w.GetSession().CurrentWave().SpawnedMobs(), spawnedAtDeath);

    auto* restart = w.Find("restart").GetComponent<engine::Button>();
    auto* menu = w.Find("mainMenu").GetComponent<engine::Button>();
    (std::string(button) == "restart" ? restart : menu)->Press();
    // One press removes the listeners of both buttons, so a second press on either cannot ask for
    // another load.
    EXPECT_EQ(restart->OnClick.Count() + menu->OnClick.Count(), 0u);
    // The press only requests the scene. The load happens in the next frame, so the button
    // pointers are not used after that step.
    EXPECT_TRUE(w.world.Scenes().LoadPending());
    w.Step();
    EXPECT_EQ(w.world.Scenes().ActiveBuildIndex(), std::string(button) == "restart" ? 1 : 0);
  }
}

// Bombers exploding into the ruin can finish the wave after the tower's fall.
TEST(SessionEnd, AWaveEmptiedAfterTheTowersFallIsNeitherWonNorPaid) {
  SessionWorld w(SceneSpec{{WaveSpec{3, false, 60.f}, WaveSpec{3}}});
  ASSERT_TRUE(w.StepUntil([&] { return w.GetSession().CurrentWave().mobs.empty(); }));
  w.Step(2);
  SaveSystem::PlayerData& player = w.Player();
  w.GetTower().TakeDamage(1e6f);
  const float money = player.Money();
  const float ingots = player.Ingots();
  // Taken after the fall, because the fall itself saves. From here on the stored text must not
  // change.
  const std::string saved = engine::Prefs(w.world).GetString("globalUpgradesData", "");

  w.KillLiving();
  // Three seconds cover the one-second pause before the next wave and its first spawn.
  w.Step(64 * 3);
  const auto events = w.Events();
  // The next wave does begin, yet it adds no level_start, and the emptied wave adds no second
  // level_finish.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(Str(events[1], "result"), "lose");
  EXPECT_FLOAT_EQ(player.Money(), money);
  EXPECT_FLOAT_EQ(player.Ingots(), ingots);
  EXPECT_EQ(engine::Prefs(w.world).GetString("globalUpgradesData", ""), saved);
  // The next wave's mobs go on coming behind the game-over screen.
  EXPECT_EQ(w.GetSession().AbsoluteWaveIndex(), 1);
  EXPECT_GT(w.GetSession().CurrentWave().SpawnedMobs(), 0);
}

}  // namespace
}  // namespace session_test
