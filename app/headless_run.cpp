/*
 * Plays the active scene without a window and reports to the given stream. The game scene is
 * handed to `HeadlessPlay`, which runs its own loop; another scene is run for a number of frames
 * by a frame driver and then described.
 */
#include "app/headless_run.h"

#include <charconv>
#include <string>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/math/float_chars.h"
#include "engine/services/frame_driver.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_report.h"
#include "game/scenes/main_menu_scene.h"
#include "game/session/headless_play.h"

namespace {

// Locale-free, as every line of a headless run.
std::string Seconds(double seconds) {
  // The conversion writes no terminating null, so the string is cut at the returned end pointer;
  // 12.34 gives "12.3".
  char buf[32];
  const auto r = engine::ToChars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

}  // namespace

void DescribeScene(engine::World& world, std::int64_t frames, std::ostream& out) {
  engine::Scene* scene = world.ActiveScene();
  // With no active scene the report still comes out, under the name "(none)".
  if (scene && scene->BuildIndex() == Scenes::kMainMenuIndex) {
    Scenes::DescribeMainMenu(world, out);
    return;
  }
  out << "scene " << (scene ? scene->Name() : std::string("(none)")) << ": ran " << frames << " frames, "
      << Seconds(world.GetTime().GameTime()) << " game seconds\n";
}

int RunHeadless(engine::World& world, const Options& options, std::ostream& out) {
  if (world.Scenes().ActiveBuildIndex() == Scenes::kGameSceneIndex) {
    // The wave limit applies to either call below; a frame limit is passed only when one was
    // given.
    HeadlessPlay play(world, out, options.maxWaves);
    if (options.frames)
      play.Run(*options.frames);
    else
      play.Run();
    return 0;
  }
  engine::FrameDriver driver(world);
  // The menu needs one frame for its start-up (settings, guide, store rows) before it is shown.
  const bool menu = world.Scenes().ActiveBuildIndex() == Scenes::kMainMenuIndex;
  driver.Run(options.frames.value_or(menu ? 1 : kDefaultHeadlessFrames));
  // Reports the frames the driver really ran, not the number asked for.
  DescribeScene(world, driver.FramesRun(), out);
  return 0;
}
