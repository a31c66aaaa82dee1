#include "app/game_runner.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/autoplay_run.h"
#include "app/game_data_dir.h"
#include "app/scenes.h"
#include "app/windowed_play.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/frame_driver.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_report.h"
#include "game/scenes/main_menu_scene.h"
#include "game/session/headless_play.h"

namespace {

constexpr int kDefaultHeadlessFrames = 300;

std::string InDir(const std::string& dir, const char* file) {
  return (std::filesystem::path(dir) / file).string();
}

int RunHeadless(engine::World& world, const Options& options) {
  if (world.Scenes().ActiveBuildIndex() == Scenes::kGameSceneIndex && !options.frames) {
    HeadlessPlay(world, std::cout, options.maxWaves).Run();
    return 0;
  }
  engine::FrameDriver driver(world);
  if (world.Scenes().ActiveBuildIndex() == Scenes::kMainMenuIndex) {
    // One frame at least, so the menu's start-up (settings, guide, store rows) has run.
    driver.Run(options.frames.value_or(1));
    if (engine::Scene* menu = world.ActiveScene(); menu && menu->BuildIndex() == Scenes::kMainMenuIndex)
      Scenes::DescribeMainMenu(*menu, std::cout);
    return 0;
  }
  driver.Run(options.frames.value_or(kDefaultHeadlessFrames));
  return 0;
}

// The game scene starts its play at normal speed (its speed controller sees to that); the
// command line's speed is set again after the starts of every scene that loads.
class CommandLineSpeed : public engine::Component {
 public:
  explicit CommandLineSpeed(float speed) : _speed(speed) {}
  void Start() override { GetWorld().GetTime().SetTimeScale(_speed); }

 private:
  float _speed;
};

void KeepCommandLineSpeed(engine::World& world, float speed) {
  world.GetTime().SetTimeScale(speed);
  if (speed == 1.f) return;
  auto add = [speed](engine::Scene& scene) { scene.CreateObject("CommandLineSpeed").AddComponent<CommandLineSpeed>(speed); };
  add(*world.ActiveScene());
  world.Scenes().OnSceneLoaded.Add(add);
}

}  // namespace

int RunGame(const Options& options) {
  const GameDataSearch gameData = FindGameDataDir(options.gameData, ExecutablePath(), {SPIREHOLD_BINARY_DIR, SPIREHOLD_DATA_DIR});
  if (gameData.dir.empty()) {
    std::cerr << NoGameDataMessage(gameData) << '\n';
    return 2;
  }
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (std::string problem = PrepareDataDir(dataDir); !problem.empty()) {
    std::cerr << problem << '\n';
    return 2;
  }
  engine::Log::OpenFile(InDir(dataDir, "spirehold.log"));
  engine::World world;
  try {
    engine::SetPrefs(std::make_unique<engine::SqliteStore>(
        InDir(dataDir, "prefs.db"), [](const std::string& m) { engine::Log::Error(m); }));
    engine::SharedAnalytics().SetSink(
        std::make_unique<engine::FileAnalyticsSink>(InDir(dataDir, "analytics.jsonl")));
  } catch (const std::exception& e) {
    std::cerr << "spirehold: " << e.what() << '\n';
    return 2;
  }
  if (options.seed) engine::SharedRandom().Seed(*options.seed);

  try {
    RegisterScenes(world, gameData.dir);
    world.Scenes().LoadSceneNow(SceneNameFor(options.scene.c_str()));
    KeepCommandLineSpeed(world, options.speed);
    if (options.autoplay) return RunAutoplay(world, options, dataDir, gameData.dir);
    if (!options.headless)
      if (std::optional<int> status = TryRunWindowed(world, options)) return *status;
    return RunHeadless(world, options);
  } catch (const engine::JsonError& e) {
    // A data file is missing or malformed: the message names the file and the field.
    std::cerr << "spirehold: " << e.what() << '\n';
    return 2;
  }
}
