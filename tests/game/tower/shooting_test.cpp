#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/melee_mob.h"
#include "game/enemies/mob_animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "game/scenes/game_scene.h"
#include "game/tower/target_marker.h"
#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

// A standing mob 5 units from the tower, inside its range once the selector has sized it.
Mob::MeleeMob& StandingMob(TowerWorld& w, float health) {
  engine::GameObject& templ = w.scene->CreateTemplate("mob", [health](engine::GameObject& o) {
    o.AddComponent<engine::NavMeshAgent>();
    Mob::Mob::Setup c;
    c.maxHealth = health;
    c.speed = 0.f;
    o.AddComponent<Mob::MeleeMob>().Configure(c);
    o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
    o.SetLayer(Scenes::RegisterLayers(o.GetScene().GetWorld()).NameToLayer("Mobs"));
  });
  auto& mob = w.scene->Instantiate(*templ.GetComponent<Mob::MeleeMob>(), {5.f, 0.f, 0.f},
                                   engine::QuatIdentity());
  mob.Init(*w.tower);
  return mob;
}

int CoinBursts(TowerWorld& w) {
  int n = 0;
  for (auto& o : w.scene->Objects())
    if (o->Name() == "coins(Clone)" && !o->IsDestroyed()) ++n;
  return n;
}

// Steps until `done` holds; returns the game time then, or -1 after `seconds`.
template <class Pred>
double StepUntil(TowerWorld& w, Pred done, float seconds = 10.f) {
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    w.Step();
    if (done()) return w.world.GetTime().GameTime();
  }
  return -1.0;
}

TEST(ShootingCycle, APredictedKillLeavesTheListAtOnceAndItsHitPaysTheRewards) {
  for (float rapidFire : {1.f, 2.f}) {
    TowerWorld w;
    w.skills->attackSpeedMultiplier = rapidFire;
    auto& mob = StandingMob(w, 4.f);
    // The archer starts turning right after the decision.
    const double decided = StepUntil(w, [&] {
      return engine::AngleDegrees(w.archer->GetTransform().Rotation(), engine::QuatIdentity()) > 0.f;
    }, 1.f);
    ASSERT_GE(decided, 0.0);
    // Base damage 5 against 4 health: decided as a kill, so the mob was dropped at once.
    EXPECT_FALSE(w.selector->IsAnyTargetInRange());
    EXPECT_TRUE(mob.IsAlive());
    const double drawing = StepUntil(w, [&] { return w.bow->Tension() > 0.f; });
    EXPECT_NEAR(drawing - decided, 0.8 / rapidFire, 2.0 / 60.0) << rapidFire;
    const double paid = StepUntil(w, [&] { return w.data.Money() > 0.f; });
    // Release one interval after the decision, then a short flight.
    EXPECT_NEAR(paid - decided, 2.0 / rapidFire + 0.1, 0.1) << rapidFire;
    EXPECT_TRUE(mob.IsDead());
    EXPECT_FLOAT_EQ(w.data.Money(), 1.f);
    EXPECT_FLOAT_EQ(w.data.Ingots(), 1.f);
    EXPECT_EQ(CoinBursts(w), 1);
    EXPECT_EQ(w.tower->mobsKilled, 1);
  }
}

TEST(ShootingCycle, ArrowsInFlightAreNotCountedButTheKillingArrowPaysOnce) {
  TowerWorld w;
  auto& mob = StandingMob(w, 6.f);
  int shotsDecidedAsKills = 0;
  const double died = StepUntil(w, [&] {
    if (!w.selector->IsAnyTargetInRange() && !mob.IsDead()) shotsDecidedAsKills = 1;
    return mob.IsDead();
  });
  ASSERT_GE(died, 0.0);
  EXPECT_EQ(shotsDecidedAsKills, 1);  // the third decision saw health 1
  // The second arrow kills though no shot before it was decided as a kill: it pays, once.
  EXPECT_FLOAT_EQ(w.data.Money(), 1.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 1.f);
  w.StepSeconds(3.f);  // the third shot is cancelled at its turn
  EXPECT_FLOAT_EQ(w.data.Money(), 1.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 1.f);
  EXPECT_EQ(CoinBursts(w), 1);
  EXPECT_EQ(w.tower->mobsKilled, 1);
}

TEST(ShootingCycle, VampirismHealsByTheFullDamageOfTheHit) {
  TowerWorld w;
  w.SetLevel("Vampirism", 4);  // 0.04
  w.skills->regenerationMultiplier = 0.f;
  w.Step();
  w.tower->TakeDamage(20.f);
  StandingMob(w, 2.f);
  const double healed = StepUntil(w, [&] { return w.tower->Health() > 4.f; });
  ASSERT_GE(healed, 0.0);
  EXPECT_NEAR(w.tower->Health(), 4.f + 5.f * 0.04f, 1e-5f);
}

TEST(ShootingCycle, ADeadTowerDecidesNoMoreShots) {
  TowerWorld w;
  StandingMob(w, 1000.f);
  w.Step(30);
  w.tower->Die();
  w.StepSeconds(6.f);
  EXPECT_EQ(w.scene->FindComponents<Arrow>().size(), 0u);
  EXPECT_FLOAT_EQ(w.bow->Tension(), 0.f);
}

}  // namespace

namespace {

// Game times at which the bow starts a draw and at which an arrow leaves it.
struct Cycle {
  std::vector<double> drawStarts;
  std::vector<double> releases;
};

Cycle Watch(TowerWorld& w, float seconds) {
  Cycle c;
  float tension = 0.f;
  std::size_t arrows = 0;
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    w.Step();
    const double now = w.world.GetTime().GameTime();
    if (tension == 0.f && w.bow->Tension() > 0.f) c.drawStarts.push_back(now);
    tension = w.bow->Tension();
    const std::size_t flying = w.scene->FindComponents<Arrow>().size();
    if (flying > arrows) c.releases.push_back(now);
    arrows = flying;
  }
  return c;
}

TEST(ShootingCycle, ShotsComeEveryIntervalWithATurnOfFourTenthsAndADrawOfSixTenths) {
  for (float rapidFire : {1.f, 2.f}) {
    TowerWorld w;
    w.skills->attackSpeedMultiplier = rapidFire;
    testing_world::PlaceMob(w, {5.f, 0.f, 0.f});
    const double interval = 2.0 / rapidFire;
    const Cycle c = Watch(w, 9.f);
    ASSERT_GE(c.releases.size(), 3u) << rapidFire;
    const double frame = 1.0 / 60.0;
    // The first decision follows the range sizing at 0.1 s by a frame or two.
    EXPECT_NEAR(c.drawStarts[0], 0.1 + 0.4 * interval, 3 * frame) << rapidFire;
    for (std::size_t k = 0; k < c.releases.size(); ++k) {
      EXPECT_NEAR(c.releases[k] - c.drawStarts[k], 0.6 * interval, 2 * frame) << rapidFire << " " << k;
      if (k > 0) {
        EXPECT_NEAR(c.releases[k] - c.releases[k - 1], interval, frame / 2) << rapidFire << " " << k;
      }
    }
  }
}

struct RollCase {
  float freezeChance;
  float throwbackChance;
  bool frozen;
  bool pushedAway;
};

TEST(ShootingCycle, EachHitRollsFreezeAndKnockbackFromTheirChances) {
  const RollCase cases[] = {
      {0.f, 0.f, false, false}, {1.f, 0.f, true, false}, {0.f, 1.f, false, true}, {1.f, 1.f, true, true}};
  for (const RollCase& c : cases) {
    TowerWorld w(true, 11);
    testing_world::FixValue(w.Upgrade("FreezeChance"), c.freezeChance);
    testing_world::FixValue(w.Upgrade("ThrowbackChance"), c.throwbackChance);
    w.SetLevel("ThrowbackRange", 20);  // 5
    auto& mob = testing_world::PlaceMob(w, {5.f, 0.f, 0.f});
    const double hit = StepUntil(w, [&] { return mob.Health() < mob.MaxHealth(); }, 4.f);
    ASSERT_GE(hit, 0.0);
    EXPECT_EQ(mob.IsFrozen(), c.frozen) << c.freezeChance << " " << c.throwbackChance;
    w.Step(10);
    const float distance = engine::Distance(mob.GetTransform().Position(), w.tower->Transform().Position());
    EXPECT_EQ(distance > 5.1f, c.pushedAway) << c.freezeChance << " " << c.throwbackChance << " " << distance;
    // FreezeDuration at its start: thawed half a second after the hit.
    w.StepSeconds(0.5f);
    EXPECT_FALSE(mob.IsFrozen());
  }
}

}  // namespace

namespace {

struct RateCase {
  float attackSpeed;
  float rapidFire;
  float gameSpeed;
  int hitsPerMinute;
};

// Every cycle lasts exactly one attack interval: no frame is added between the timer's wait
// and its next decision, and a high game speed rounds waits to short sub-steps, not to frames.
TEST(ShootingCycle, HitsPerMinuteOfGameTimeAreExactlyOnePerInterval) {
  const RateCase cases[] = {{0.5f, 1.f, 1.f, 30}, {2.f, 1.f, 1.f, 120},  {5.f, 1.f, 1.f, 300},
                            {10.f, 1.f, 1.f, 600}, {10.f, 2.f, 1.f, 1200}, {2.f, 1.f, 8.f, 120},
                            {5.f, 1.f, 6.f, 300}};
  for (const RateCase& c : cases) {
    TowerWorld w;
    testing_world::FixValue(w.Upgrade("AttackSpeed"), c.attackSpeed);
    testing_world::FixValue(w.Upgrade("CriticalChance"), 0.f);
    w.skills->attackSpeedMultiplier = c.rapidFire;
    w.world.GetTime().SetTimeScale(c.gameSpeed);
    auto& mob = testing_world::PlaceMob(w, {5.f, 0.f, 0.f}, 1e6f);
    const double first = StepUntil(w, [&] { return mob.Health() < mob.MaxHealth(); }, 5.f);
    ASSERT_GE(first, 0.0) << c.attackSpeed;
    int hits = 1;
    float health = mob.Health();
    // Hits within the minute from the first one, that hit included and the one due at its end not.
    while (w.world.GetTime().GameTime() < first + 61.0) {
      w.Step();
      if (mob.Health() < health && w.world.GetTime().GameTime() < first + 60.0 - 1e-3) ++hits;
      health = mob.Health();
    }
    EXPECT_EQ(hits, c.hitsPerMinute) << c.attackSpeed << " x" << c.rapidFire << " at speed " << c.gameSpeed;
  }
}

}  // namespace

namespace {

// Shots abandoned during the draw leave no attack waiting for an arrow: in a long play such
// waits would pile up, one per abandoned shot.
TEST(ShootingCycle, AShotAbandonedDuringItsDrawEndsItsAttackAnimation) {
  TowerWorld w;
  auto* animator = w.tower->GetComponent<Tower::TowerAnimator>();
  auto* archerAnimator = w.archer->GetComponent<engine::Animator>();
  for (int shot = 0; shot < 5; ++shot) {
    auto& mob = testing_world::PlaceMob(w, {5.f, 0.f, 0.f});
    ASSERT_GE(StepUntil(w, [&] { return w.bow->Tension() > 0.f; }), 0.0) << shot;
    EXPECT_EQ(w.scene->Tasks().RunningCount(animator), 1u);
    EXPECT_FLOAT_EQ(archerAnimator->Speed(), 0.5f / 1.2f);
    mob.Die();
    ASSERT_GE(StepUntil(w, [&] { return w.bow->Tension() == 0.f; }), 0.0) << shot;
    w.Step();
    EXPECT_EQ(w.scene->Tasks().RunningCount(animator), 0u) << shot;
    EXPECT_FLOAT_EQ(archerAnimator->Speed(), 1.f) << shot;
  }
  EXPECT_TRUE(w.scene->FindComponents<Arrow>().empty());

  // The next shot that is released still plays its attack through to the idle.
  testing_world::PlaceMob(w, {5.f, 0.f, 0.f});
  ASSERT_GE(StepUntil(w, [&] { return !w.scene->FindComponents<Arrow>().empty(); }), 0.0);
  w.Step();
  EXPECT_EQ(w.scene->Tasks().RunningCount(animator), 0u);
  EXPECT_FLOAT_EQ(archerAnimator->Speed(), 1.f);
}

}  // namespace

namespace {

// The ring under the aimed-at mob: shown from the decision, under the mob, gone with its death.
TEST(TargetMarker, StandsUnderTheMobTheArcherAimsAtAndHidesWhenItDies) {
  TowerWorld w;
  engine::GameObject& ring = w.scene->CreateObject("ring");
  ring.GetTransform().SetPosition({0.f, 0.07f, 0.f});
  w.tower->GetGameObject().AddComponent<Tower::TargetMarker>().Configure({.tower = w.tower, .marker = &ring});
  w.Step();
  EXPECT_FALSE(ring.ActiveSelf()) << "nothing to aim at yet";
  auto& mob = StandingMob(w, 12.f);
  ASSERT_GE(StepUntil(w, [&] { return w.tower->AimedAt() != nullptr; }, 1.f), 0.0);
  w.Step();
  EXPECT_EQ(w.tower->AimedAt(), &mob);
  EXPECT_TRUE(ring.ActiveSelf());
  EXPECT_FLOAT_EQ(ring.GetTransform().Position().x, 5.f);
  EXPECT_FLOAT_EQ(ring.GetTransform().Position().y, 0.07f);
  mob.GetTransform().SetPosition({4.f, 0.f, 1.f});
  w.Step();
  EXPECT_FLOAT_EQ(ring.GetTransform().Position().z, 1.f);
  ASSERT_GE(StepUntil(w, [&] { return mob.IsDead(); }), 0.0);
  w.Step();
  EXPECT_EQ(w.tower->AimedAt(), nullptr);
  EXPECT_FALSE(ring.ActiveSelf());
}

}  // namespace
