/*
 * Checks that the component on the "Social SDK" object asks the SDK to initialise once per world,
 * reports an activation for each scene load once the SDK is ready, and logs a failed start. The
 * tests load scene 0, whose builder adds the component, and step frames so that completion can
 * arrive.
 */
#include "game/startup/analytics_initializer.h"

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "engine/services/social_network.h"

namespace {

struct AnalyticsInitializerTest : ::testing::Test {
  engine::World world;
  engine::LogCapture log;
  AnalyticsInitializerTest() {
    world.Scenes().Register(0, "WithSdk", [](engine::Scene& s) {
      s.CreateObject("Social SDK").AddComponent<AnalyticsInitializer>();
    });
  }
  engine::SocialNetworkSdk& Sdk() { return world.Get<engine::SocialNetworkSdk>(); }
};

TEST_F(AnalyticsInitializerTest, InitialisesThenReportsActivationOnCompletion) {
  world.Scenes().LoadSceneNow(0);
  EXPECT_EQ(Sdk().InitRequests(), 1);
  EXPECT_EQ(Sdk().Activations(), 0);  // not before the SDK says it is ready
  world.StepFrames(2, 1.f / 60);
  EXPECT_TRUE(Sdk().IsInitialized());
  EXPECT_EQ(Sdk().Activations(), 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsInitializerTest, AlreadyInitialisedReportsActivationAtOnceWithoutASecondInit) {
  world.Scenes().LoadSceneNow(0);
  world.StepFrames(2, 1.f / 60);
  // The SDK belongs to the world, so it is still initialised here and the activation counts before
  // a frame is stepped.
  world.Scenes().LoadSceneNow(0);  // the second load of a scene
  EXPECT_EQ(Sdk().InitRequests(), 1);
  EXPECT_EQ(Sdk().Activations(), 2);
  world.StepFrames(2, 1.f / 60);
  EXPECT_EQ(Sdk().Activations(), 2);
}

TEST_F(AnalyticsInitializerTest, FailedInitWritesOneLogLineAndNoActivation) {
  // Set before the load, because loading the scene already issues the request.
  Sdk().SetFailInit(true);
  world.Scenes().LoadSceneNow(0);
  world.StepFrames(5, 1.f / 60);
  EXPECT_EQ(Sdk().Activations(), 0);
  EXPECT_EQ(Sdk().InitRequests(), 1);  // no retry
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "Social network SDK failed to initialize");
}

}  // namespace
