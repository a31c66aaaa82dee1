// The host every entry point starts through: what a platform leaves out, the host still does
// the same way (the speed, the headless run, the refusals).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/services/frame_driver.h"

namespace {

Options Start(const std::string& scene, float speed) {
  Options options;
  options.scene = scene;
  options.seed = 5;
  options.speed = speed;
  return options;
}

struct SpeedSeen {
  float afterStart = -1.f;
  float afterNextScene = -1.f;
};

// A platform whose window plays a few frames, loads the game scene as the menu's button does,
// and plays a few more: the speed must hold through each scene's start.
SpeedSeen SpeedThroughAPlay(const Options& options) {
  SpeedSeen seen;
  Platform platform;
  platform.gameData = SPIREHOLD_DATA_DIR;
  platform.playWindowed = [&seen](engine::World& world, const Options&) -> std::optional<int> {
    engine::FrameDriver driver(world);
    driver.Run(3);
    seen.afterStart = world.GetTime().TimeScale();
    world.Scenes().LoadSceneNow("Game");
    driver.Run(3);
    seen.afterNextScene = world.GetTime().TimeScale();
    return 0;
  };
  EXPECT_EQ(RunHost(options, platform), 0);
  return seen;
}

TEST(Host, KeepsTheCommandLineSpeedThroughEverySceneStart) {
  for (const char* scene : {"game", "main-menu"}) {
    for (const float speed : {4.f, 0.5f, 1.f}) {
      SCOPED_TRACE(std::string(scene) + " at speed " + std::to_string(speed));
      const SpeedSeen seen = SpeedThroughAPlay(Start(scene, speed));
      EXPECT_EQ(seen.afterStart, speed);
      EXPECT_EQ(seen.afterNextScene, speed);
    }
  }
}

std::string HeadlessOutput(const Platform& platform, Options options) {
  testing::internal::CaptureStdout();
  const int status = RunHost(options, platform);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  return out;
}

TEST(Host, APlatformWithoutAWindowPlaysHeadlessAndDescribesTheMenu) {
  Platform windowless;
  windowless.gameData = SPIREHOLD_DATA_DIR;
  Options asked = Start("main-menu", 1.f);
  const std::string plain = HeadlessOutput(windowless, asked);
  asked.headless = true;
  EXPECT_EQ(HeadlessOutput(windowless, asked), plain);
  // The menu's description, not only a count of frames.
  EXPECT_EQ(plain.rfind("main menu\ncoins: ", 0), 0u) << plain;
}

TEST(Host, RefusesWhatThePlatformCannotDoBeforePreparingAnything) {
  struct Case {
    const char* name;
    bool autoplay;
    std::string gameData;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"autoplay without its player", true, SPIREHOLD_DATA_DIR, "spirehold: --autoplay is not available in this build"},
      {"no game data", false, "/nonexistent/spirehold-data",
       "spirehold: no game data (game_scene.json) found; looked in /nonexistent/spirehold-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool prepared = false;
    std::vector<std::string> told;
    Platform platform;
    platform.gameData = c.gameData;
    platform.prepare = [&prepared](const Options&, const std::string&) -> std::optional<int> {
      prepared = true;
      return std::nullopt;
    };
    platform.tell = [&told](const std::string& line) { told.push_back(line); };
    Options options = Start("game", 1.f);
    options.autoplay = c.autoplay;
    options.headless = true;
    EXPECT_EQ(RunHost(options, platform), 2);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(told, std::vector<std::string>{c.message});
  }
}

}  // namespace
