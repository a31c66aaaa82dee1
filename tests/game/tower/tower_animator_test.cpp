/*
 * Drives a tower's animator in a small stepped world and checks the archer's turning, the archer's
 * attack and idle states, and the arrow with its damage number. The fixture gives the archer's
 * Animator a two-state controller; the tests then call the tower's animator and step frames,
 * because turns, state changes and flight take time. The world is built without a target selector,
 * so the tower does not shoot on its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator_controller.h"
#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

class TowerAnimatorTest : public ::testing::Test {
 protected:
  TowerAnimatorTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 1.f).AddState("Attack", 0.5f, false);
    // Triggers move the archer between the states: "Attack" starts the shot and "Wait" brings the
    // idle back.
    controller->AddTransition({.to = "Attack", .trigger = "Attack"});
    controller->AddTransition({.to = "Idle", .trigger = "Wait"});
    archerAnimator = w.archer->GetComponent<engine::Animator>();
    archerAnimator->SetController(controller);
    animator = w.tower->GetComponent<Tower::TowerAnimator>();
    w.Step();
  }
  float AngleTo(float yaw) const {
    return engine::AngleDegrees(w.archer->GetTransform().Rotation(), engine::EulerDegrees({0.f, yaw, 0.f}));
  }
  TowerWorld w{false};
  engine::Animator* archerAnimator = nullptr;
  Tower::TowerAnimator* animator = nullptr;
};

TEST_F(TowerAnimatorTest, RotateToTurnsTheArcherTheShortestWayOverTheDuration) {
  // From 170 to -170 is 20 degrees through 180 but 340 through 0. Both ends lie 10 degrees from
  // 180, so a reading under 10 means the archer is strictly between them.
  w.archer->GetTransform().SetRotation(engine::EulerDegrees({0.f, 170.f, 0.f}));
  animator->RotateTo({0.f, -170.f, 0.f}, 1.f);
  w.StepSeconds(0.5f);
  // Through 180, not back through 0; the default easing need not be halfway at half time.
  EXPECT_LT(AngleTo(180.f), 10.f);
  EXPECT_GT(AngleTo(0.f), 160.f);
  // 33 more frames make 63, or 1.05 s, just past the 1 s duration.
  w.StepSeconds(0.55f);
  EXPECT_LT(AngleTo(-170.f), 1e-2f);
}

TEST_F(TowerAnimatorTest, TheAttackPlaysAtTheGivenSpeedUntilAnArrowIsReleased) {
  animator->PlayAttackAnimation(2.5f);
  w.Step();
  EXPECT_EQ(archerAnimator->CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(archerAnimator->Speed(), 2.5f);
  w.StepSeconds(1.f);  // the clip has ended, but the idle waits for the release
  EXPECT_EQ(archerAnimator->CurrentState(), "Attack");

  auto& target = w.scene->CreateObject("target");
  target.GetTransform().SetPosition({10.f, 0.f, 0.f});
  animator->SpawnArrow(target.GetTransform(), AttackData(5.f, false, nullptr), 0.f, false);
  w.Step(2);
  EXPECT_EQ(archerAnimator->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(archerAnimator->Speed(), 1.f);
}

TEST_F(TowerAnimatorTest, AReleasedArrowLeavesTheSpawnPointAndItsNumberAppearsWhereTheTargetIsOnLanding) {
  auto& target = w.scene->CreateObject("target");
  target.GetTransform().SetPosition({12.f, 0.f, 0.f});
  Arrow& arrow = animator->SpawnArrow(target.GetTransform(), AttackData(5.f, true, nullptr), 1.5f, true);
  EXPECT_NEAR(engine::Distance(arrow.AimPoint(), {12.f, 2.f, 0.f}), 0.f, 1e-5f);
  // It leaves from the archer's spawn point in the next frame.
  EXPECT_NEAR(engine::Distance(arrow.GetTransform().Position(), {0.f, 6.f, 0.f}), 0.f, 1e-5f);
  w.Step();
  const float speedStep = arrow.Speed() * testing_world::kFrame;
  EXPECT_NEAR(engine::Distance(arrow.GetTransform().Position(), {0.f, 6.f, 0.f}), speedStep, 1e-3f);

  // 99 is not a count expected here, so the check also fails if the listener is not run. Seeing 1
  // means the number already exists when this listener is called.
  std::size_t numbersSeenByTheCaller = 99;
  arrow.OnHit.Add([&] { numbersSeenByTheCaller = w.scene->FindComponents<DamageText>().size(); });
  // Moved after the release: the number must appear at z 3, not at the z 0 first aimed at.
  target.GetTransform().SetPosition({12.f, 0.f, 3.f});
  w.StepSeconds(0.5f);
  EXPECT_EQ(numbersSeenByTheCaller, 1u);
  const auto numbers = w.scene->FindComponents<DamageText>();
  ASSERT_EQ(numbers.size(), 1u);
  const engine::Vec3 at = numbers.front()->GetTransform().Position();
  EXPECT_NEAR(at.x, 12.f, 1e-5f);
  EXPECT_NEAR(at.z, 3.f, 1e-5f);
}

}  // namespace
