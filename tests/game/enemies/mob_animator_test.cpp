/*
 * Checks how a mob's animator and body follow its life: the walk rate, the hit and death triggers,
 * and the settling, sinking and removal of the body. Each test spawns a melee mob from a template
 * and initialises it with the tower, and the body tests add a ground box first, so that it is
 * there when the mob dies.
 */
#include <gtest/gtest.h>

#include "tests/game/enemies/mob_world.h"

namespace {

using namespace testing_world;

class MobAnimatorTest : public ::testing::Test {
 protected:
  Mob::MeleeMob& Spawn(engine::Vec3 at) {
    engine::GameObject& templ = w.scene->CreateTemplate("melee", [](engine::GameObject& o) {
      AddMob<Mob::MeleeMob>(o, Stats(10.f, 1.f, 2.5f));
    });
    auto& mob = w.scene->Instantiate(*templ.GetComponent<Mob::MeleeMob>(), at, engine::QuatIdentity());
    mob.Init(*w.tower);
    return mob;
  }
  void AddGround(float top) {
    engine::GameObject& g = w.scene->CreateObject("ground");
    g.SetLayer(Scenes::RegisterLayers(w.scene->GetWorld()).NameToLayer("Ground"));
    // The box is 1 high and placed by its centre, so for a top of -1 it spans -2 to -1.
    g.GetTransform().SetPosition({0.f, top - 0.5f, 0.f});
    g.AddComponent<engine::Collider>(engine::Collider::Shape::Box({200.f, 1.f, 200.f}));
  }
  TowerWorld w{false};
};

TEST_F(MobAnimatorTest, WalkRateFollowsTheTemplateSpeedUntilDeathThenIsOne) {
  auto& mob = Spawn({30.f, 0.f, 0.f});
  auto* animator = mob.GetComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animator->Speed(), 2.f);  // 2.5 / 1.25
  mob.MultiplySpeed(2.f);                   // difficulty comes after creation
  EXPECT_FLOAT_EQ(animator->Speed(), 2.f);
  mob.Die();
  EXPECT_FLOAT_EQ(animator->Speed(), 1.f);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  EXPECT_FALSE(mob.GetComponent<engine::NavMeshAgent>()->Enabled());
}

TEST_F(MobAnimatorTest, HitsAnimateButTheKillingHitPlaysOnlyTheDeath) {
  auto& mob = Spawn({30.f, 0.f, 0.f});
  auto* animator = mob.GetComponent<engine::Animator>();
  mob.TakeDamage(3.f);
  EXPECT_TRUE(animator->IsTriggerSet("TakeDamage"));
  // A trigger stays set until it is reset, so without this the check after the killing hit would
  // see the first hit's trigger.
  animator->ResetTrigger("TakeDamage");
  mob.TakeDamage(30.f);
  EXPECT_FALSE(animator->IsTriggerSet("TakeDamage"));
  EXPECT_TRUE(animator->IsTriggerSet("Die"));
}

TEST_F(MobAnimatorTest, ABodySettlesOnTheGroundSinksAndIsRemovedFourSecondsAfterDeath) {
  AddGround(-1.f);
  auto& mob = Spawn({30.f, 0.f, 0.f});
  // The handle turns null when the body is removed, after which the mob reference must not be
  // used.
  engine::Ref<engine::GameObject> body(mob.GetGameObject());
  w.Step();
  mob.Die();
  mob.Die();  // a second death report starts nothing more
  w.StepSeconds(1.f);
  EXPECT_NEAR(mob.GetTransform().Position().y, -1.f, 1e-4f);
  w.StepSeconds(1.9f);
  EXPECT_NEAR(mob.GetTransform().Position().y, -1.f, 1e-4f);
  w.StepSeconds(0.5f);
  ASSERT_TRUE(body);
  // At 3.4 seconds the body is sinking but still exists; at 4.1 it is gone.
  EXPECT_LT(mob.GetTransform().Position().y, -1.f);
  w.StepSeconds(0.7f);
  EXPECT_FALSE(body);
}

TEST_F(MobAnimatorTest, WithoutGroundBelowTheBodyStaysPutThenSinksAndGoes) {
  // The probe starts 1 above the mob, so this ground is 21 units below it.
  AddGround(-20.f);  // beyond the 10-unit probe
  auto& mob = Spawn({30.f, 0.f, 0.f});
  engine::Ref<engine::GameObject> body(mob.GetGameObject());
  w.Step();
  mob.Die();
  w.StepSeconds(2.9f);
  EXPECT_FLOAT_EQ(mob.GetTransform().Position().y, 0.f);
  w.StepSeconds(1.2f);
  EXPECT_FALSE(body);
}

}  // namespace
