/*
 * Damages a tower or a mob in a stepped world and checks the colours, camera shake and pose that
 * follow. The flash tests step once so the reaction shows, then step past the flash and expect the
 * exact original colour back. The tower's tests share FeedbackWorld, which hangs a stone box under
 * a separate look object, so the visible part can move while the tower's own transform stays
 * still.
 */
#include <gtest/gtest.h>

#include "engine/services/visual.h"
#include "game/enemies/mob_hit_flash.h"
#include "game/tower/tower_hit_feedback.h"
#include "tower_world.h"

namespace {

using testing_world::TowerWorld;

// Red and green are equal, so Redness() is 0 at rest and a value above 0.2 comes from the flash.
const engine::Vec4 kStone{0.6f, 0.6f, 0.55f, 1.f};

struct FeedbackWorld : TowerWorld {
  engine::GameObject* look = nullptr;
  engine::Visual* stone = nullptr;
  Tower::TowerHitFeedback* feedback = nullptr;

  FeedbackWorld() {
    look = &scene->CreateObject("Look", &tower->GetTransform());
    stone = &scene->CreateObject("Base", &look->GetTransform()).AddComponent<engine::Visual>(engine::Visual::Shape::Box, kStone);
    feedback = &tower->GetGameObject().AddComponent<Tower::TowerHitFeedback>();
    feedback->Configure({{stone}, look});
    Step();
  }
  float Redness() const { return stone->Color().r - stone->Color().g; }
};

TEST(TowerHitFeedback, AHitFlashesTheStoneAndShakesTheCameraThenTheStoneIsAsBefore) {
  FeedbackWorld w;
  w.tower->TakeDamage(1.f);
  w.Step();
  EXPECT_GT(w.Redness(), 0.2f);
  EXPECT_TRUE(w.impulse->IsShaking());
  w.StepSeconds(0.5f);
  EXPECT_EQ(w.stone->Color(), kStone);
  EXPECT_FALSE(w.feedback->IsFlashing());
}

TEST(TowerHitFeedback, HitsInQuickSuccessionLeaveTheOwnColourAndShakeOnlyOncePerInterval) {
  FeedbackWorld w;
  w.tower->TakeDamage(1.f);
  w.Step(23);  // the jolt (0.35 s) has died away, the interval (0.5 s) has not
  ASSERT_FALSE(w.impulse->IsShaking());
  // With the 23 steps before them, these five end near 0.47 s, still inside the interval, so none
  // of them may start a second shake.
  for (int i = 0; i < 5; ++i) {
    w.tower->TakeDamage(1.f);
    w.Step();
  }
  EXPECT_FALSE(w.impulse->IsShaking());
  EXPECT_GT(w.Redness(), 0.2f);
  w.StepSeconds(1.f);
  EXPECT_EQ(w.stone->Color(), kStone);
}

TEST(TowerHitFeedback, AShieldThatTakesTheWholeBlowFlashesBlueWithoutAJolt) {
  FeedbackWorld w;
  w.skills->takeDamageMultiplier = 0.f;
  w.tower->TakeDamage(1.f);
  w.Step();
  // At rest blue is 0.05 below red, so the margin rules out the plain stone colour.
  EXPECT_GT(w.stone->Color().b, w.stone->Color().r + 0.1f);
  EXPECT_FALSE(w.impulse->IsShaking());
  w.StepSeconds(0.5f);
  EXPECT_EQ(w.stone->Color(), kStone);
  // The shield gone, the next blow is red again and jolts.
  w.skills->takeDamageMultiplier = 1.f;
  w.tower->TakeDamage(1.f);
  w.Step();
  EXPECT_GT(w.Redness(), 0.2f);
  EXPECT_TRUE(w.impulse->IsShaking());
}

TEST(TowerHitFeedback, TheLookFallsAtDeathWhileTheTowerItselfStaysPut) {
  FeedbackWorld w;
  const engine::Vec3 towerAt = w.tower->GetTransform().Position();
  w.tower->TakeDamage(1e6f);
  ASSERT_FALSE(w.tower->IsAlive());
  w.StepSeconds(1.5f);
  // An up vector with y below 0.3 leans more than 72 degrees from the vertical.
  EXPECT_LT(w.look->GetTransform().Up().y, 0.3f);
  EXPECT_LT(w.look->GetTransform().Position().y, towerAt.y - 1.f);
  EXPECT_EQ(w.tower->GetTransform().Position(), towerAt);
  EXPECT_EQ(w.tower->GetTransform().Up(), engine::kUp);
}

TEST(MobHitFlash, AStruckMobFlashesWhiteAndGetsItsColoursBack) {
  TowerWorld w;
  Mob::MeleeMob& mob = testing_world::PlaceMob(w, {5.f, 0.f, 0.f});
  const engine::Vec4 red{0.8f, 0.15f, 0.1f, 1.f};
  auto& body = w.scene->CreateObject("Body", &mob.GetTransform()).AddComponent<engine::Visual>(engine::Visual::Shape::Capsule, red);
  auto& flash = mob.GetGameObject().AddComponent<Mob::MobHitFlash>();
  flash.Configure({.body = {&body}});
  w.Step();
  mob.TakeDamage(1.f);
  w.Step();
  // Green rests at 0.15 on this red body, so a shift towards white is what lifts it past 0.5.
  EXPECT_GT(body.Color().g, 0.5f);
  EXPECT_EQ(body.Color().a, 1.f);
  w.StepSeconds(0.3f);
  EXPECT_EQ(body.Color(), red);
}

}  // namespace
