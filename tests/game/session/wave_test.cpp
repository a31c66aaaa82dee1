/*
 * Tests a Wave by itself, without a session or frames. GetNextMob hands out templates, and Spawn
 * turns one into a live mob and ties it to the wave through InitMob. The tests follow two separate
 * counts: mobs handed out, which lead to OnNoMoreMobs, and mobs killed, which lead to OnMobDeath
 * and the completion ratio. Drawing uses up the wave's groups, so tests that measure chances build
 * a new wave for each trial.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/random.h"
#include "engine/services/virtual_camera.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/session/wave.h"
#include "game/tower/tower.h"

namespace {

// A tower, two mob templates and a boss template; live mobs are made on demand.
struct WaveFixture : ::testing::Test {
  engine::World world;
  engine::Scene* scene = nullptr;
  Tower::Tower* tower = nullptr;
  Mob::Mob* grunt = nullptr;
  Mob::Mob* runner = nullptr;
  Mob::Mob* bossTemplate = nullptr;

  engine::Random& Generator() { return world.Get<engine::Random>(); }

  void SetUp() override {
    // A fixed seed repeats the same draws on each run, so the tests that measure frequencies
    // cannot pass one time and fail the next.
    Generator().Seed(7);
    world.Scenes().Register(0, "Waves", [](engine::Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
    tower = &scene->CreateObject("tower").AddComponent<Tower::Tower>();
    grunt = &MakeTemplate("grunt");
    runner = &MakeTemplate("runner");
    bossTemplate = &MakeTemplate("boss");
  }

  Mob::Mob& MakeTemplate(const char* name) {
    return *scene->CreateTemplate(name, [](engine::GameObject& o) { o.AddComponent<Mob::Mob>(); })
                .GetComponent<Mob::Mob>();
  }

  // InitMob is what links the mob to the wave. A mob made without it would die without being
  // counted.
  Mob::Mob& Spawn(Wave& wave, Mob::Mob& templ) {
    Mob::Mob& mob = scene->Instantiate(templ, engine::Vec3(0.f), engine::QuatIdentity());
    wave.InitMob(mob, *tower);
    return mob;
  }

  std::unique_ptr<Wave> MakeWave(std::vector<Mobs> groups, bool bossWave = false) {
    auto wave = std::make_unique<Wave>();
    wave->mobs = std::move(groups);
    wave->isBossWave = bossWave;
    // Set for plain waves as well, so a plain wave that hands out no boss shows that isBossWave
    // decides it.
    wave->boss = bossTemplate;
    wave->waveSpeed = 1.f;
    return wave;
  }
};

// The boss takes the last place instead of adding one: a group of 3 gives two grunts and the boss,
// and the count stays 3. OnNoMoreMobs is raised by the call that hands out the last mob, not by
// the empty call after it.
TEST_F(WaveFixture, HandsOutAGroupAndPutsTheBossInPlaceOfItsLastMob) {
  for (bool bossWave : {false, true}) {
    SCOPED_TRACE(bossWave ? "boss wave" : "plain wave");
    auto wave = MakeWave({Mobs(grunt, 3)}, bossWave);
    int noMoreMobs = 0;
    wave->OnNoMoreMobs.Add([&] { ++noMoreMobs; });

    EXPECT_EQ(wave->GetNextMob(Generator()), grunt);
    EXPECT_EQ(wave->GetNextMob(Generator()), grunt);
    EXPECT_EQ(noMoreMobs, 0);
    EXPECT_EQ(wave->GetNextMob(Generator()), bossWave ? bossTemplate : grunt);
    EXPECT_EQ(noMoreMobs, 1);
    EXPECT_TRUE(wave->mobs.empty());
    EXPECT_FLOAT_EQ(wave->SpawnedMobsRatio(), 1.f);

    // Asking a used-up wave is allowed. It returns null, raises nothing and leaves the spawned
    // count alone.
    EXPECT_EQ(wave->GetNextMob(Generator()), nullptr);
    EXPECT_EQ(noMoreMobs, 1);
    EXPECT_EQ(wave->SpawnedMobs(), 3);
    EXPECT_FLOAT_EQ(wave->WaveMobsCount(), 3.f);
  }
}

TEST_F(WaveFixture, BossWaveIsCompleteAfterTheBossDiesAsTheLastOfItsMobs) {
  auto wave = MakeWave({Mobs(grunt, 3)}, true);
  std::vector<Mob::Mob*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(&Spawn(*wave, *wave->GetNextMob(Generator())));
  spawned[0]->Die();
  spawned[1]->Die();
  // Two of three are dead, a ratio of 2/3. The boss has to count as the third, or the wave could
  // not be completed.
  EXPECT_LT(wave->WaveCompletionRatio(), 1.f);
  spawned[2]->Die();  // the boss
  EXPECT_GE(wave->WaveCompletionRatio(), 1.f);
}

// A draw weighted by mob count would pick the grunt 1 time in 10, not 1 in 2. Over 4000 trials the
// standard deviation is about 0.008, so 0.04 leaves about five of them.
TEST_F(WaveFixture, EveryGroupIsEquallyLikelyWhateverItHolds) {
  int firstGroup = 0;
  const int trials = 4000;
  for (int i = 0; i < trials; ++i) {
    auto wave = MakeWave({Mobs(grunt, 1), Mobs(runner, 9)});
    if (wave->GetNextMob(Generator()) == grunt) ++firstGroup;
  }
  EXPECT_NEAR(static_cast<double>(firstGroup) / trials, 0.5, 0.04);
}

TEST_F(WaveFixture, AnEmptyGroupIsDroppedWhenDrawnAndTheDrawRepeatedOnce) {
  int dropped = 0;
  const int trials = 400;
  for (int i = 0; i < trials; ++i) {
    auto wave = MakeWave({Mobs(grunt, 0), Mobs(runner, 5)});
    EXPECT_EQ(wave->GetNextMob(Generator()), runner);
    // The runner group is last whether or not the empty one was dropped, so back() finds it in
    // both cases, with 5 - 1 = 4 left.
    EXPECT_EQ(wave->mobs.back().CurrentCount(), 4);
    if (wave->mobs.size() == 1) ++dropped;  // the first draw landed on the empty group
  }
  EXPECT_NEAR(static_cast<double>(dropped) / trials, 0.5, 0.1);
}

TEST_F(WaveFixture, EmptyGroupsGiveNothingAndAreAllDropped) {
  // One empty group leaves nothing to draw again from; two make the second draw land on the other.
  for (int groups : {1, 2})
    for (bool bossWave : {false, true}) {
      SCOPED_TRACE(groups);
      std::vector<Mobs> empty(static_cast<std::size_t>(groups), Mobs(grunt, 0));
      auto wave = MakeWave(empty, bossWave);
      int noMoreMobs = 0;
      wave->OnNoMoreMobs.Add([&] { ++noMoreMobs; });
      // A boss wave hands out its boss even when there is no mob for it to replace.
      EXPECT_EQ(wave->GetNextMob(Generator()), bossWave ? bossTemplate : nullptr);
      EXPECT_TRUE(wave->mobs.empty());
      EXPECT_EQ(noMoreMobs, 1);
    }
}

TEST_F(WaveFixture, SpawnedRatioOfAFreshWaveStartsSpawningOnlyWhenItHoldsMobs) {
  auto withMobs = MakeWave({Mobs(grunt, 2)});
  EXPECT_LT(withMobs->SpawnedMobsRatio(), 1.f);

  auto empty = MakeWave({Mobs(grunt, 0), Mobs(runner, 0)});
  // Zero mobs spawned out of zero is 0/0, which is NaN, and both comparisons with it are false. A
  // loop that runs while the ratio is below 1 does not start, but a test for 1 or more does not
  // hold either.
  const float ratio = empty->SpawnedMobsRatio();
  EXPECT_FALSE(ratio < 1.f);
  EXPECT_FALSE(ratio >= 1.f);
}

TEST_F(WaveFixture, DeathsCountOnceEachTowardsCompletion) {
  auto wave = MakeWave({Mobs(grunt, 4)});
  int deaths = 0;
  wave->OnMobDeath.Add([&] { ++deaths; });
  std::vector<Mob::Mob*> spawned;
  for (int i = 0; i < 4; ++i) spawned.push_back(&Spawn(*wave, *wave->GetNextMob(Generator())));

  spawned[0]->Die();
  spawned[0]->Die();  // a second raise of the same mob's OnDie
  EXPECT_EQ(deaths, 1);
  spawned[1]->Die();
  EXPECT_EQ(deaths, 2);
  EXPECT_FLOAT_EQ(wave->WaveCompletionRatio(), 0.5f);
}

TEST_F(WaveFixture, ACopyStartsUntouchedAndKeepsItsOwnSubscribers) {
  auto source = MakeWave({Mobs(grunt, 2), Mobs(runner, 1)}, true);
  source->waveSpeed = 2.5f;
  int sourceHeard = 0;
  source->OnNoMoreMobs.Add([&] { ++sourceHeard; });

  Wave copy;
  copy.Copy(*source);
  // Added after the copy was made, so it belongs to the copy alone. The source's own drain below
  // must not reach it.
  int copyOnly = 0;
  copy.OnNoMoreMobs.Add([&] { ++copyOnly; });

  while (!copy.mobs.empty()) (void)copy.GetNextMob(Generator());
  EXPECT_EQ(sourceHeard, 1);  // the subscriber present when copied
  EXPECT_EQ(copyOnly, 1);
  // Draining the copy took nothing from the source: its groups still hold 2 + 1 mobs.
  ASSERT_EQ(source->mobs.size(), 2u);
  EXPECT_EQ(source->mobs[0].CurrentCount() + source->mobs[1].CurrentCount(), 3);
  EXPECT_TRUE(copy.isBossWave);
  EXPECT_EQ(copy.boss.Get(), bossTemplate);
  EXPECT_FLOAT_EQ(copy.waveSpeed, 2.5f);

  while (!source->mobs.empty()) (void)source->GetNextMob(Generator());
  EXPECT_EQ(sourceHeard, 2);
  EXPECT_EQ(copyOnly, 1);
}

TEST_F(WaveFixture, AMobThatOutlivesItsWaveDiesSafely) {
  auto wave = MakeWave({Mobs(grunt, 2)});
  Mob::Mob& mob = Spawn(*wave, *wave->GetNextMob(Generator()));
  // The mob belongs to the scene and stays alive here. Its death must then do without the wave
  // that InitMob tied it to.
  wave.reset();
  mob.Die();
  EXPECT_TRUE(mob.IsDead());
}

}  // namespace
