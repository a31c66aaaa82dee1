// The headless play compiled for node: the same command line and the same output as the
// native program's `--headless`, with the record kept in memory (node has no localStorage).
#include <iostream>
#include <memory>

#include "app/options.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/services/frame_driver.h"
#include "engine/services/random.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/scenes/game_scene.h"
#include "game/session/headless_play.h"

namespace {
constexpr int kDefaultHeadlessFrames = 300;
}

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (*parsed.exitCode == 0 ? "" : "\n");
    return *parsed.exitCode;
  }
  const Options& options = parsed.options;
  engine::World world;
  engine::SetPrefs(std::make_unique<engine::MemoryStore>());
  if (options.seed) engine::SharedRandom().Seed(*options.seed);
  try {
    RegisterScenes(world, options.gameData.empty() ? SPIREHOLD_DATA_DIR : options.gameData);
    world.Scenes().LoadSceneNow(SceneNameFor(options.scene.c_str()));
    world.GetTime().SetTimeScale(options.speed);
    if (world.Scenes().ActiveBuildIndex() == Scenes::kGameSceneIndex && !options.frames) {
      HeadlessPlay(world, std::cout, options.maxWaves).Run();
      return 0;
    }
    engine::FrameDriver(world).Run(options.frames.value_or(kDefaultHeadlessFrames));
    return 0;
  } catch (const engine::JsonError& e) {
    std::cerr << "spirehold: " << e.what() << '\n';
    return 2;
  }
}
