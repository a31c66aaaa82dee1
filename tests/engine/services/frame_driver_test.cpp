/*
 * Checks the display settings' defaults and the driver that steps a world in frames whose length
 * follows the target rate in those settings. Both work on the same world, so the tests read frame
 * count and clock back from its time object.
 */
#include "engine/services/frame_driver.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/display_settings.h"

namespace {

TEST(DisplaySettings, DefaultsAndFallback) {
  engine::World world;
  auto& settings = world.Get<engine::DisplaySettings>();
  EXPECT_EQ(settings.TargetFrameRate(), 60);
  EXPECT_EQ(settings.QualityLevel(), 0);  // shadows off, as in a fresh player record
  EXPECT_EQ(settings.SleepTimeout(), engine::SleepTimeout::SystemSetting);
  // A rate of zero would give no usable frame length, so it reads back as 60.
  settings.SetTargetFrameRate(0);
  EXPECT_EQ(settings.TargetFrameRate(), 60);
  settings.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(settings.SleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST(FrameDriver, StepsOneFrameOfTheTargetRateEachTime) {
  engine::World world;
  engine::FrameDriver driver(world);
  driver.Run(60);
  EXPECT_EQ(world.GetTime().FrameCount(), 60u);
  EXPECT_NEAR(world.GetTime().RealTimeSinceStartup(), 1.0, 1e-5);
  world.Get<engine::DisplaySettings>().SetTargetFrameRate(30);
  // The same driver picks up the new rate: 30 frames of 1/30 s add a second to the clock, and the
  // total becomes 60 + 30 = 90 frames.
  driver.Run(30);
  EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 1.f / 30);
  EXPECT_NEAR(world.GetTime().RealTimeSinceStartup(), 2.0, 1e-5);
  EXPECT_EQ(driver.FramesRun(), 90);
}

TEST(FrameDriver, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit) {
  engine::World world;
  engine::FrameDriver driver(world);
  EXPECT_TRUE(driver.RunUntil([&] { return world.GetTime().FrameCount() == 5; }, 100));
  EXPECT_EQ(world.GetTime().FrameCount(), 5u);
  // The limit counts the frames of this call, not of the world: 5 + 10 = 15.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 10));
  EXPECT_EQ(world.GetTime().FrameCount(), 15u);
}

}  // namespace
