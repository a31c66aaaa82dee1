/*
 * Drives the social network's initialisation, which finishes in a later frame through a callback.
 * The fixture loads an empty scene because a pending initialisation is tied to the loaded scene
 * and is refused without one. Nothing completes until the world is stepped.
 */
#include "engine/services/social_network.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

struct Fixture : ::testing::Test {
  engine::World world;
  Fixture() {
    world.Scenes().Register(0, "Empty", [](engine::Scene&) {});
    world.Scenes().LoadSceneNow(0);
  }
};

using SocialNetworkSdk = Fixture;

TEST_F(SocialNetworkSdk, CompletesInALaterFrameEvenWhenPaused) {
  auto& sdk = world.Get<engine::SocialNetworkSdk>();
  int completed = 0;
  bool visible = false;
  // With time stopped, a completion waiting on scaled time would never arrive.
  world.GetTime().SetTimeScale(0.f);
  sdk.Init(world, [&] { ++completed; }, [&](bool v) { visible = v; });
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(sdk.IsInitialized());
  world.Step(1.f / 60);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(visible);
  // Further frames must not call the callback again.
  world.StepFrames(3, 1.f / 60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(sdk.InitRequests(), 1);
}

TEST_F(SocialNetworkSdk, FailingInitCompletesWithoutInitialising) {
  auto& sdk = world.Get<engine::SocialNetworkSdk>();
  sdk.SetFailInit(true);
  bool completed = false;
  sdk.Init(world, [&] { completed = true; }, nullptr);
  world.Step(1.f / 60);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(sdk.IsInitialized());
}

TEST_F(SocialNetworkSdk, CallbackIsDroppedWhenTheSceneUnloadsFirst) {
  auto& sdk = world.Get<engine::SocialNetworkSdk>();
  bool completed = false;
  sdk.Init(world, [&] { completed = true; }, nullptr);
  // Loading the same scene again unloads the current one, and the pending completion goes with it;
  // the two frames below give it the chance to fire wrongly.
  world.Scenes().LoadSceneNow(0);
  world.StepFrames(2, 1.f / 60);
  EXPECT_FALSE(completed);
}

TEST(SocialNetworkSdkWithoutScene, RefusesToInitialise) {
  engine::World world;
  EXPECT_THROW(world.Get<engine::SocialNetworkSdk>().Init(world, [] {}, nullptr), std::logic_error);
}

}  // namespace
