#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/enemies/mob_world.h"

namespace {

using namespace testing_world;

// The tower's solid body is its capsule of radius 1; mobs are placed touching it so the next
// physics step reports the contact. The range trigger is a separate, larger sphere.
void Prepare(TowerWorld& w) {
  w.Step();
  w.skills->regenerationMultiplier = 0.f;  // health lost reads plainly
}

// The range volume sits on the tower object next to its solid body.
void AddRange(TowerWorld& w) {
  w.tower->GetGameObject().AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(8.f), true);
}

template <class Kind>
Kind& Spawn(TowerWorld& w, const Mob::Mob::Setup& config, engine::Vec3 at,
            std::function<void(Kind&)> extra = nullptr) {
  engine::GameObject& templ = w.scene->CreateTemplate("mob", [config, extra](engine::GameObject& o) {
    Kind& k = AddMob<Kind>(o, config);
    if (extra) extra(k);
  });
  Kind& mob = w.scene->Instantiate(*templ.GetComponent<Kind>(), at, engine::QuatIdentity());
  mob.Init(*w.tower);
  return mob;
}

float Lost(const TowerWorld& w) { return 24.f - w.tower->Health(); }

class MobKinds : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(w); }
  template <class Kind>
  Kind& Spawn(const Mob::Mob::Setup& config, engine::Vec3 at,
              std::function<void(Kind&)> extra = nullptr) {
    return ::Spawn<Kind>(w, config, at, extra);
  }
  float Lost() const { return ::Lost(w); }
  TowerWorld w{false};
};

TEST(MeleeMob, StrikesOneIntervalAfterContactThenEveryIntervalAtAnyGameSpeed) {
  for (float speed : {1.f, 2.f}) {
    TowerWorld w{false};
    Prepare(w);
    w.world.GetTime().SetTimeScale(speed);
    auto& mob = Spawn<Mob::MeleeMob>(w, Stats(100.f, 1.5f), {1.2f, 0.f, 0.f});
    std::vector<double> strikes;
    mob.OnAttack.Add([&] { strikes.push_back(w.world.GetTime().GameTime()); });
    w.Step();  // contact
    const double contact = w.world.GetTime().GameTime();
    // 4.6 s of game time take half as many real frames at double speed.
    w.Step(static_cast<int>(4.6f * 60.f / speed));
    ASSERT_EQ(strikes.size(), 3u) << "game speed " << speed;
    for (int i = 0; i < 3; ++i)
      // Each interval ends on the first frame at or past it, so a strike may slip a frame.
      EXPECT_NEAR(strikes[i] - contact, 1.5 * (i + 1), static_cast<float>(i + 1) * speed / 60.0 + 1e-4) << speed;
    EXPECT_FLOAT_EQ(Lost(w), 9.f);
    EXPECT_TRUE(mob.GetComponent<engine::NavMeshAgent>()->IsStopped());
  }
}

TEST_F(MobKinds, MeleeIgnoresTheRangeTriggerAndLosesStrikesWhileFrozen) {
  // Inside the range trigger only: no contact with the body, so no strikes.
  AddRange(w);
  auto& far = Spawn<Mob::MeleeMob>(Stats(100.f, 0.5f, 0.f), {6.f, 0.f, 0.f});
  auto& near = Spawn<Mob::MeleeMob>(Stats(100.f, 0.5f, 0.f), {1.2f, 0.f, 0.f});
  int farStrikes = 0;
  far.OnAttack.Add([&] { ++farStrikes; });
  w.Step();
  near.Freeze(10.f);
  w.StepSeconds(2.f);
  EXPECT_EQ(farStrikes, 0);
  EXPECT_FLOAT_EQ(Lost(), 0.f);
}

struct Landing : engine::Component {};

class Bowman : public MobKinds {
 protected:
  Mob::ShootingMob& SpawnShooter(engine::Vec3 at, float interval = 2.f) {
    engine::GameObject* landing = &w.scene->CreateTemplate("landing", [](engine::GameObject& o) {
      o.AddComponent<Landing>();
    });
    Arrow* arrowT = w.scene->CreateTemplate("mob arrow", [landing](engine::GameObject& o) {
                              o.AddComponent<Arrow>().Configure({.hitParticles = landing});
                            }).GetComponent<Arrow>();
    return Spawn<Mob::ShootingMob>(Stats(100.f, interval, 0.f), at, [arrowT](Mob::ShootingMob& m) {
      engine::GameObject& o = m.GetGameObject();
      engine::GameObject& spawn = o.GetScene().CreateObject("spawn", &o.GetTransform());
      engine::GameObject& bowObject = o.GetScene().CreateObject("bow", &o.GetTransform());
      Bow& bow = bowObject.AddComponent<Bow>();
      m.Configure({.arrowTemplate = arrowT, .arrowSpawnPoint = &spawn, .bow = &bow});
    });
  }
  // Each released arrow leaves one landing mark at the tower.
  int LandedArrows() const { return static_cast<int>(w.scene->FindComponents<Landing>().size()); }
};

TEST_F(Bowman, DrawsWhileWalkingThenShootsAtOnceAndEveryInterval) {
  AddRange(w);
  auto& mob = SpawnShooter({6.f, 0.f, 0.f});
  std::vector<double> shots;
  mob.OnAttack.Add([&] { shots.push_back(w.world.GetTime().GameTime()); });
  w.Step();  // enters the range trigger: the draw starts
  const double contact = w.world.GetTime().GameTime();
  Bow* bow = mob.GetGameObject().GetTransform().Find("bow")->GetGameObject().GetComponent<Bow>();
  w.StepSeconds(1.f);
  EXPECT_NEAR(bow->Tension(), 0.5f, 0.02f);
  EXPECT_FALSE(mob.GetComponent<engine::NavMeshAgent>()->IsStopped());  // still walking
  w.StepSeconds(1.1f);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0] - contact, 2.0, 2.5 / 60.0);
  EXPECT_FLOAT_EQ(Lost(), 3.f);  // damage at the release
  w.Step(2);
  EXPECT_EQ(LandedArrows(), 1);
  EXPECT_TRUE(mob.GetComponent<engine::NavMeshAgent>()->IsStopped());
  w.StepSeconds(2.f);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NEAR(shots[1] - shots[0], 2.0, 1.5 / 60.0);
}

TEST_F(Bowman, TwoTowerCollidersFillTheDrawTwiceAsFast) {
  AddRange(w);
  auto& mob = SpawnShooter({1.2f, 0.f, 0.f});  // meets the body and the range in one step
  std::vector<double> shots;
  mob.OnAttack.Add([&] { shots.push_back(w.world.GetTime().GameTime()); });
  w.Step();
  const double contact = w.world.GetTime().GameTime();
  w.StepSeconds(1.2f);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0] - contact, 1.0, 2.5 / 60.0);
}

TEST_F(Bowman, AFrozenShooterStillReleasesItsArrowsWithoutDamage) {
  auto& mob = SpawnShooter({1.2f, 0.f, 0.f}, 0.5f);
  w.Step();
  mob.Freeze(30.f);
  w.StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(Lost(), 0.f);
  EXPECT_GE(LandedArrows(), 1);
}

struct BomberCase {
  const char* name;
  bool shotDown;
  bool frozen;
  float towerLoses;
};

TEST(ExplosiveMob, EveryDeathExplodesShakesAndHidesButOnlyALiveUnfrozenContactHurts) {
  const BomberCase cases[] = {
      {"explodes on contact", false, false, 3.f},
      {"frozen on contact", false, true, 0.f},
      {"shot down far away", true, false, 0.f},
  };
  for (const BomberCase& c : cases) {
    TowerWorld w{false};
    Prepare(w);
    engine::GameObject* boom = &w.scene->CreateTemplate("boom", [](engine::GameObject& o) {
      o.AddComponent<Explosion>();
    });
    const engine::Vec3 at = c.shotDown ? engine::Vec3(20.f, 0.f, 0.f) : engine::Vec3(1.2f, 0.f, 0.f);
    auto& mob = Spawn<Mob::ExplosiveMob>(w, Stats(10.f, 1.f, 0.f), at, [boom](Mob::ExplosiveMob& m) {
      m.Configure({.explosionTemplate = boom});
    });
    if (c.frozen) mob.Freeze(30.f);
    if (c.shotDown) mob.TakeDamage(50.f);
    w.Step(2);
    EXPECT_TRUE(mob.IsDead()) << c.name;
    EXPECT_FALSE(mob.GetGameObject().ActiveSelf()) << c.name;
    EXPECT_EQ(w.scene->FindComponents<Explosion>().size(), 1u) << c.name;
    EXPECT_TRUE(w.impulse->IsShaking()) << c.name;
    EXPECT_FLOAT_EQ(Lost(w), c.towerLoses) << c.name;
    // The animator still removes the hidden body 4 seconds after death.
    engine::Ref<engine::GameObject> body(mob.GetGameObject());
    w.StepSeconds(3.8f);
    EXPECT_TRUE(body) << c.name;
    w.StepSeconds(0.3f);
    EXPECT_FALSE(body) << c.name;
  }
}

}  // namespace
