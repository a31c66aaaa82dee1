// The frame cap of an autoplay career holds each play: a long career of ordinary plays finishes,
// a play that overruns fails the run and says which.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay_run.h"
#include "app/options.h"
#include "app/scenes.h"
#include "engine/core/world.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/temp_dir.h"

namespace {

struct CareerRun {
  int status = -1;
  std::uint64_t frames = 0;
  std::string err;
};

CareerRun RunCareer(int plays, std::int64_t maxFramesPerPlay) {
  testing_support::TempDir dir;
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  world.Get<engine::Random>().Seed(11);
  RegisterScenes(world, SPIREHOLD_DATA_DIR);
  world.Scenes().LoadSceneNow(SceneNameFor("main-menu"));
  Options options;
  options.headless = true;
  options.plays = plays;
  CareerRun run;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run.status = RunAutoplay(world, options, dir.Path().string(), SPIREHOLD_DATA_DIR, maxFramesPerPlay);
  run.err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  run.frames = world.GetTime().FrameCount();
  return run;
}

TEST(AutoplayFrameCap, HoldsEachPlayNotTheWholeCareer) {
  const CareerRun free = RunCareer(2, kMaxFramesPerPlay);
  ASSERT_EQ(free.status, 0) << free.err;
  // Both plays together take more frames than this cap, each one alone fewer.
  const auto cap = static_cast<std::int64_t>(free.frames) - 2;
  ASSERT_GT(cap, 0);
  const CareerRun capped = RunCareer(2, cap);
  EXPECT_EQ(capped.status, 0) << capped.err;
  EXPECT_EQ(capped.frames, free.frames);
}

TEST(AutoplayFrameCap, APlayPastTheCapFailsTheRunAndNamesIt) {
  // No play ends within a second of frames.
  const CareerRun run = RunCareer(1, 60);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("0 of 1 plays finished: play 1 ran past 60 frames"), std::string::npos) << run.err;
}

}  // namespace
