/*
 * Checks a mob's own rules for damage, death, freezing, attacking, scaling, walking and knockback.
 * The fixture makes one melee mob 30 units from the tower and a Dummy that adds up the damage it
 * is dealt. MobCounts listens to the mob's callbacks, so a test can tell a refused action from one
 * that took effect. Time moves only when a test steps the world, so a freeze lasts across plain
 * calls made in a row.
 */
#include <gtest/gtest.h>

#include "tests/game/enemies/mob_world.h"

namespace {

using namespace testing_world;

// A target that records the damage it takes.
struct Dummy : engine::Component, IDamagable {
  float taken = 0.f;
  void TakeDamage(float d) override { taken += d; }
  void Die() override {}
  void Heal(float) override {}
  engine::Transform& Transform() const override { return GetTransform(); }
  bool IsAlive() const override { return true; }
  float Health() const override { return 0.f; }
  // The interface's LifeOf is a separate virtual, so it has to be forwarded to the component's own
  // one by its qualified name.
  const engine::Life& LifeOf() const override { return Component::LifeOf(); }
};

struct MobCounts {
  int takeDamage = 0, die = 0, attack = 0, healthChanged = 0;
  // The callbacks capture this, so the counter must stay at its address for as long as the mob can
  // raise them.
  void Watch(Mob::Mob& m) {
    m.OnTakeDamage.Add([this] { ++takeDamage; });
    m.OnDie.Add([this] { ++die; });
    m.OnAttack.Add([this] { ++attack; });
    m.OnHealthChanged.Add([this] { ++healthChanged; });
  }
};

// A melee mob far from the tower, so nothing touches it unless a test moves it.
class MobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& templ = w.scene->CreateTemplate("melee", [](engine::GameObject& o) {
      AddMob<Mob::MeleeMob>(o, Stats(10.f, 2.f, 4.f));
    });
    mob = &w.scene->Instantiate(*templ.GetComponent<Mob::MeleeMob>(), {30.f, 0.f, 0.f},
                                engine::QuatIdentity());
    mob->Init(*w.tower);
    agent = mob->GetComponent<engine::NavMeshAgent>();
    // The ice is looked up under the instantiated mob, since the template's own ice would never
    // show this mob's state.
    ice = &mob->GetTransform().Find("ice")->GetGameObject();
    dummy = &w.scene->CreateObject("dummy").AddComponent<Dummy>();
  }

  TowerWorld w{false};
  Mob::MeleeMob* mob = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::GameObject* ice = nullptr;
  Dummy* dummy = nullptr;
};

TEST_F(MobTest, HitsRaiseDamageCallbacksUntilTheKillingHitWhichRaisesOnlyDeath) {
  MobCounts n;
  n.Watch(*mob);
  mob->TakeDamage(4.f);
  mob->TakeDamage(4.f);
  EXPECT_FLOAT_EQ(mob->Health(), 2.f);
  EXPECT_EQ(n.takeDamage, 2);
  EXPECT_EQ(n.healthChanged, 2);
  mob->TakeDamage(4.f);
  // Health is not clamped at zero: 10 - 4 - 4 - 4 gives -2, and that value then stays.
  EXPECT_FLOAT_EQ(mob->Health(), -2.f);
  EXPECT_EQ(n.takeDamage, 2);
  EXPECT_EQ(n.healthChanged, 2);
  EXPECT_EQ(n.die, 1);
  EXPECT_TRUE(mob->IsDead());
  // A dead mob takes nothing more and raises nothing.
  mob->TakeDamage(4.f);
  mob->Freeze(3.f);
  EXPECT_FLOAT_EQ(mob->Health(), -2.f);
  // Two hits, two health changes and one death make 5, so a call raised for the dead mob would
  // show up in the sum.
  EXPECT_EQ(n.takeDamage + n.healthChanged + n.die, 5);
  EXPECT_FALSE(mob->IsFrozen());
}

TEST_F(MobTest, ARunningFreezeIsNotExtendedAndStopsTheAgentAndShowsIce) {
  ASSERT_NE(ice, nullptr);
  w.Step();
  mob->Freeze(2.f);
  EXPECT_TRUE(mob->IsFrozen());
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_TRUE(ice->ActiveSelf());
  w.StepSeconds(1.f);
  // Had this call replaced or extended the first freeze, the mob would still be frozen at 2.1
  // seconds.
  mob->Freeze(5.f);
  w.StepSeconds(0.9f);
  EXPECT_TRUE(mob->IsFrozen());
  w.StepSeconds(0.2f);  // 2.1 s after the first freeze
  EXPECT_FALSE(mob->IsFrozen());
  EXPECT_FALSE(agent->IsStopped());
  EXPECT_FALSE(ice->ActiveSelf());
}

TEST_F(MobTest, DeathThawsAtOnceAndTheLateUnfreezeIsHarmless) {
  ASSERT_NE(ice, nullptr);
  w.Step();
  mob->Freeze(2.f);
  mob->TakeDamage(100.f);
  EXPECT_FALSE(mob->IsFrozen());
  EXPECT_FALSE(ice->ActiveSelf());
  // The wait runs past the 2 seconds at which the freeze would have ended, so its late end meets a
  // dead mob.
  w.StepSeconds(2.5f);
  EXPECT_FALSE(mob->IsFrozen());
  EXPECT_FALSE(ice->ActiveSelf());
}

TEST_F(MobTest, AttackDealsTheDamageUnlessFrozenOrDead) {
  MobCounts n;
  n.Watch(*mob);
  mob->Attack(*dummy);
  EXPECT_FLOAT_EQ(dummy->taken, 3.f);
  EXPECT_EQ(n.attack, 1);
  mob->Freeze(1.f);
  mob->Attack(*dummy);
  EXPECT_FLOAT_EQ(dummy->taken, 3.f);
  EXPECT_EQ(n.attack, 1);
  // The 1-second freeze has to run out first, so that the refusal below is due to death alone.
  w.StepSeconds(1.1f);
  mob->Die();
  mob->Attack(*dummy);
  EXPECT_FLOAT_EQ(dummy->taken, 3.f);
  EXPECT_EQ(n.attack, 1);
}

TEST_F(MobTest, MultiplicationsScaleTheirStatistics) {
  MobCounts n;
  n.Watch(*mob);
  mob->MultiplySpeed(1.5f);
  EXPECT_FLOAT_EQ(mob->Speed(), 6.f);
  // One speed factor scales both values: 4 × 1.5 = 6 for walking and 2 × 1.5 = 3 for the attack.
  EXPECT_FLOAT_EQ(mob->AttackSpeed(), 3.f);
  mob->MultiplyHealth(5.f);
  EXPECT_FLOAT_EQ(mob->MaxHealth(), 50.f);
  // The current health grows with the maximum, here from 10 to 50, and the change is raised once.
  EXPECT_FLOAT_EQ(mob->Health(), 50.f);
  EXPECT_EQ(n.healthChanged, 1);
  mob->MultiplyDamage(2.f);
  mob->MultiplyIngotsReward(3.f);
  EXPECT_FLOAT_EQ(mob->Damage(), 6.f);
  EXPECT_FLOAT_EQ(mob->IngotReward(), 3.f);
  EXPECT_FLOAT_EQ(mob->CoinReward(), 1.f);
}

TEST_F(MobTest, TheWalkOrderIsGivenOnceFacingTheTowerAtTheMultipliedSpeed) {
  mob->MultiplySpeed(2.f);
  w.Step(2);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_FLOAT_EQ(agent->Destination().x, 0.f);
  EXPECT_FLOAT_EQ(agent->Speed(), 8.f);
  w.tower->GetTransform().SetPosition({-10.f, 0.f, 5.f});
  w.Step(2);
  // The tower has moved to x = -10, yet the agent keeps the point it was first given, because the
  // order is not repeated.
  EXPECT_FLOAT_EQ(agent->Destination().x, 0.f);
  EXPECT_FLOAT_EQ(agent->Destination().z, 0.f);
}

TEST_F(MobTest, KnockbackPushesAwayFromTheTowerButNotADeadMob) {
  w.Step(2);  // the walk order turns the mob to face the tower (−x)
  const engine::Vec3 before = agent->Velocity();
  mob->Knockback(5.f);
  // The mob stands at x = 30 and the tower at 0, so away from the tower means a gain of 5 along
  // +x.
  EXPECT_NEAR(agent->Velocity().x - before.x, 5.f, 1e-3f);
  mob->Die();
  const engine::Vec3 dead = agent->Velocity();
  mob->Knockback(5.f);
  EXPECT_EQ(agent->Velocity(), dead);
}

}  // namespace
