/*
 * Steps an Animator through a small mob controller and checks which state it is in and how far
 * through it is. Triggers, booleans and the end of a clip each cause transitions, and the expected
 * times follow from a fixed step of 0.1 s divided by the clip's length. The fixture drives the
 * animator through a world and its clock; the last two tests call Step directly on an animator
 * with no world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Scene;

constexpr float kFrame = 0.1f;

// One 0.1 s frame is 0.1 of Walk, 0.2 of Attack and 0.05 of Death, which gives the normalized
// times below. Walk comes first and is therefore the starting state.
std::shared_ptr<const AnimatorController> MobController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", 1.f, true)
      .AddState("Attack", 0.5f, false)
      .AddState("Hit", 0.3f, false)
      .AddState("Death", 2.f, false);
  // An atEnd transition needs no parameter, and an empty from matches any state, so Death can
  // interrupt an attack or a hit.
  c->AddTransition({.from = "Walk", .to = "Attack", .trigger = "Attack"})
      .AddTransition({.from = "Attack", .to = "Walk", .atEnd = true})
      .AddTransition({.from = "Walk", .to = "Hit", .trigger = "TakeDamage"})
      .AddTransition({.from = "Hit", .to = "Walk", .atEnd = true})
      .AddTransition({.from = "", .to = "Death", .boolName = "IsDead", .boolValue = true});
  return c;
}

// The scene owns the animator; the pointer is filled in when LoadSceneNow runs the registered
// builder.
struct AnimWorld : ::testing::Test {
  engine::World world;
  Animator* animator = nullptr;

  void SetUp() override {
    world.Scenes().Register(0, "Anim", [this](Scene& s) {
      animator = &s.CreateObject("mob").AddComponent<Animator>(MobController());
    });
    world.Scenes().LoadSceneNow(0);
    world.SetMaxStep(0.f);  // each step here is one whole frame
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
};

TEST_F(AnimWorld, StartsInTheFirstStateAndLoopsItsTime) {
  EXPECT_EQ(animator->CurrentState(), "Walk");
  Frames(3);
  EXPECT_NEAR(animator->NormalizedTime(), 0.3f, 1e-5f);
  // Twelve frames make 1.2 s of a 1 s loop, which leaves 0.2.
  Frames(9);
  EXPECT_EQ(animator->CurrentState(), "Walk");
  EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f) << "a looping state wraps";
}

TEST_F(AnimWorld, TriggerPlaysTheStateOnceAndIsConsumed) {
  Frames(2);
  animator->SetTrigger("Attack");
  // This frame takes the transition and enters Attack at time 0; the clip starts to advance on the
  // next one.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Attack");
  EXPECT_FALSE(animator->IsTriggerSet("Attack"));
  EXPECT_EQ(animator->NormalizedTime(), 0.f);
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "Attack");
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-4f);
  // The five frames since entry make 0.5 s, the whole clip, so the atEnd transition fires.
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Walk") << "back to walking at the end of the clip";
  Frames(5);
  EXPECT_EQ(animator->CurrentState(), "Walk") << "a consumed trigger does not fire again";
}

TEST_F(AnimWorld, TriggerWaitsForAStateThatCanUseIt) {
  animator->SetTrigger("Attack");
  Frames(1);
  animator->SetTrigger("TakeDamage");  // Attack has no way to Hit: it stays set
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Attack");
  EXPECT_TRUE(animator->IsTriggerSet("TakeDamage"));
  // The return to Walk uses up this step's transition, so the waiting trigger is not taken until
  // the next frame.
  Frames(3);  // Attack ends, Walk resumes
  Frames(1);  // then the pending hit plays
  EXPECT_EQ(animator->CurrentState(), "Hit");
  EXPECT_FALSE(animator->IsTriggerSet("TakeDamage"));
}

TEST_F(AnimWorld, BooleanLeadsFromAnyStateAndDoesNotRestartTheTarget) {
  animator->SetTrigger("Attack");
  Frames(1);
  animator->SetBool("IsDead", true);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Death");
  // Five frames are 0.5 s of a 2 s clip, or 0.25. Entering Death again on each frame would hold
  // this at 0.
  Frames(5);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f) << "the held boolean does not re-enter";
  Frames(30);
  EXPECT_EQ(animator->CurrentState(), "Death");
  EXPECT_EQ(animator->NormalizedTime(), 1.f) << "a non-looping state stops at its end";
}

TEST_F(AnimWorld, SpeedScalesClipTimeAndPauseHoldsIt) {
  animator->SetSpeed(2.f);
  animator->SetTrigger("Attack");
  Frames(1);
  // Two frames at double speed play 0.4 s of the 0.5 s clip, or 0.8.
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Attack");
  EXPECT_NEAR(animator->NormalizedTime(), 0.8f, 1e-4f);
  world.GetTime().SetTimeScale(0.f);
  Frames(10);
  EXPECT_NEAR(animator->NormalizedTime(), 0.8f, 1e-4f);
  world.GetTime().SetTimeScale(1.f);
  // The next 0.2 s of clip time passes the end, so Walk resumes.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST(Animator, ParametersWorkWithoutAController) {
  Animator a;
  EXPECT_EQ(a.CurrentState(), "");
  EXPECT_FALSE(a.GetBool("unknown"));
  a.SetTrigger("Attack");
  // Setting a trigger twice does not count up: one reset clears it.
  a.SetTrigger("Attack");
  EXPECT_TRUE(a.IsTriggerSet("Attack"));
  a.ResetTrigger("Attack");
  EXPECT_FALSE(a.IsTriggerSet("Attack"));
  a.Step(1.f);
  EXPECT_EQ(a.NormalizedTime(), 0.f);
}

TEST(Animator, TransitionToAMissingStateIsIgnored) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", 1.f).AddTransition({.from = "Idle", .to = "Nowhere", .trigger = "Go"});
  Animator a(c);
  a.SetTrigger("Go");
  a.Step(0.1f);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_TRUE(a.IsTriggerSet("Go")) << "a trigger no transition took stays set";
}

}  // namespace
