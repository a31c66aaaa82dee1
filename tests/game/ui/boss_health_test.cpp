/*
 * Checks the health bar that a boss carries on a child canvas: its value, its visibility, its
 * fixed rotation and its presence on the shipped bosses. Health calls on the Mob reach the slider
 * at once through BossHealth, while hiding the canvas and holding its rotation are checked after a
 * stepped frame. Most tests use the small BossWorld; the last loads the real game scene data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/slider.h"
#include "game/enemies/mob.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/ui/boss_health.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
const engine::Vec3 kFacing{50.f, 10.f, 0.f};

// A boss of 50 health with its bar on a canvas child.
struct BossWorld {
  BossWorld() {
    world.Scenes().Register(1, "Boss", [this](engine::Scene& s) {
      engine::GameObject& o = s.CreateObject("boss");
      mob = &o.AddComponent<Mob::Mob>();
      Mob::Mob::Setup config;
      config.maxHealth = 50.f;
      mob->Configure(config);
      canvas = &s.CreateObject("canvas", &o.GetTransform());
      bar = &s.CreateObject("bar", &canvas->GetTransform()).AddComponent<engine::Slider>();
      // A marker that no health change in these tests would produce, so reading 0.3 later shows
      // that the bar was not written.
      bar->SetValueWithoutNotify(0.3f);
      o.AddComponent<BossHealth>().Configure({canvas, kFacing, mob, bar});
    });
    world.Scenes().LoadSceneNow(1);
    world.Step(kFrame);
  }

  engine::World world;
  Mob::Mob* mob = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::Slider* bar = nullptr;
};

TEST(BossHealth, FollowsHealthChangesAndKeepsItsLastValueThroughTheKillingHit) {
  BossWorld w;
  EXPECT_FLOAT_EQ(w.bar->Value(), 0.3f) << "untouched until the first health change";
  // Doubling 50 gives 100 of 100, a full bar. The hit of 30 then leaves 70 of 100, or 0.7, and the
  // hit of 70 kills.
  w.mob->MultiplyHealth(2.f);
  EXPECT_FLOAT_EQ(w.bar->Value(), 1.f);
  w.mob->TakeDamage(30.f);
  EXPECT_FLOAT_EQ(w.bar->Value(), 0.7f);
  EXPECT_TRUE(w.canvas->ActiveSelf());
  w.mob->TakeDamage(70.f);
  EXPECT_TRUE(w.mob->IsDead());
  // The killing hit does not write 0; the bar keeps 0.7 until the canvas is hidden.
  EXPECT_FLOAT_EQ(w.bar->Value(), 0.7f);
  // Gone in the frame of the kill, not with the body seconds later.
  w.world.Step(kFrame);
  EXPECT_FALSE(w.canvas->ActiveSelf());
  EXPECT_TRUE(w.mob->GetGameObject().ActiveSelf());
}

TEST(BossHealth, ShowsEmptyForAHealthChangeOfADeadBoss) {
  BossWorld w;
  w.mob->Die();
  // A factor of 1 leaves the amount alone but still counts as a health change, which is what makes
  // the bar show 0 after Die.
  w.mob->MultiplyHealth(1.f);
  EXPECT_FLOAT_EQ(w.bar->Value(), 0.f);
}

TEST(BossHealth, KeepsItsWorldRotationWhileTheBossTurns) {
  BossWorld w;
  const engine::Quat fixed = engine::EulerDegrees(kFacing);
  for (float heading : {0.f, 90.f, 225.f}) {
    // The canvas is a child of the boss and would turn with it; the step gives the bar its chance
    // to restore the world rotation before the check.
    w.mob->GetTransform().SetRotation(engine::HeadingRotation(heading));
    w.world.Step(kFrame);
    EXPECT_LT(engine::AngleDegrees(w.canvas->GetTransform().Rotation(), fixed), 0.01f) << heading;
  }
}

TEST(BossHealth, ADisabledBarIgnoresHealthChanges) {
  BossWorld w;
  w.mob->GetGameObject().GetComponent<BossHealth>()->SetEnabled(false);
  w.mob->TakeDamage(10.f);
  EXPECT_FLOAT_EQ(w.bar->Value(), 0.3f);
}

// The shipped scene: bosses carry the bar, the other mobs do not.
TEST(BossHealth, TheShippedBossTemplatesCarryABarThatStartsFull) {
  engine::World world;
  // The store and the analytics are set up before the scene is loaded, so they are in place when
  // its objects are built.
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  ASSERT_TRUE(loaded.data) << loaded.error;
  Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(*loaded.data));
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  int bosses = 0;
  for (const Scenes::WaveData& wave : loaded.data->session.waves) {
    if (!wave.isBossWave) continue;
    // Counted so that the test fails, rather than passing with nothing checked, if the data has no
    // boss wave.
    ++bosses;
    Mob::Mob& boss = scene.Instantiate(*scene.Find(wave.boss)->GetComponent<Mob::Mob>(), engine::Vec3(0.f), engine::QuatIdentity());
    auto* bar = boss.GetGameObject().GetComponentInChildren<engine::Slider>();
    ASSERT_NE(bar, nullptr) << wave.boss;
    boss.MultiplyHealth(3.f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    // A quarter of the scaled maximum is taken, so 0.75 holds whatever health the data gives the
    // boss.
    boss.TakeDamage(boss.MaxHealth() * 0.25f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f) << wave.boss;
  }
  EXPECT_GT(bosses, 0);
  // The first mob of the first wave stands for the ordinary mobs, which carry no BossHealth.
  Mob::Mob& grunt = *scene.Find(loaded.data->session.waves.front().mobs.front().mob)->GetComponent<Mob::Mob>();
  EXPECT_EQ(grunt.GetGameObject().GetComponent<BossHealth>(), nullptr);
}

}  // namespace
