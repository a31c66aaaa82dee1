#include "app/game_runner.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/autoplay_plan_check.h"
#include "app/autoplay_run.h"
#include "app/game_data_dir.h"
#include "app/headless_run.h"
#include "app/scenes.h"
#include "app/windowed_play.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav_file.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/dir_lock.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/progression/number_format.h"
#include "game/scenes/game_sounds.h"

namespace {

std::string InDir(const std::string& dir, const char* file) {
  return (std::filesystem::path(dir) / file).string();
}

// A save that failed lost what the player earned: that is an error, whatever else went well,
// and a later good write does not undo it (it may hold a record reloaded without the loss).
int CheckSaves(int status) {
  const std::string& failure = engine::Prefs().FirstWriteFailure();
  if (failure.empty()) return status;
  std::cerr << "spirehold: error: the player's progress could not be saved: " << failure << '\n';
  return status == 0 ? 1 : status;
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

// Sound is made only where it is heard or written: a headless run without --audio-out, or a
// muted window, mixes nothing. Before the first scene, whose builders add listeners only to a
// world that makes sound.
void SetUpSound(engine::World& world, const Options& options, const std::string& gameDataDir) {
  const bool heard = !options.headless && !options.mute;
  if (!heard && options.audioOut.empty()) return;
  engine::Audio& audio = Scenes::StartSound(world, gameDataDir, options.mute);
  if (!options.audioOut.empty())
    audio.AddOutput(std::make_unique<engine::WavFileOutput>(options.audioOut, audio.GetMixer().SampleRate()));
}

int Play(engine::World& world, const Options& options, const std::string& dataDir, const std::string& gameDataDir) {
  try {
    SetUpSound(world, options, gameDataDir);
  } catch (const engine::JsonError&) {
    throw;
  } catch (const std::runtime_error& e) {
    std::cerr << "spirehold: --audio-out: " << e.what() << '\n';
    return 2;
  }
  RegisterScenes(world, gameDataDir);
  world.Scenes().LoadSceneNow(SceneNameFor(options.scene.c_str()));
  KeepCommandLineSpeed(world, options.speed);
  if (options.autoplay) return RunAutoplay(world, options, dataDir, gameDataDir);
  if (!options.headless)
    if (std::optional<int> status = TryRunWindowed(world, options)) return *status;
  return RunHeadless(world, options, std::cout);
}

}  // namespace

int RunGame(const Options& options) {
  const GameDataSearch gameData = FindGameDataDir(options.gameData, ExecutablePath(), {SPIREHOLD_BINARY_DIR, SPIREHOLD_DATA_DIR});
  if (gameData.dir.empty()) {
    std::cerr << NoGameDataMessage(gameData) << '\n';
    return 2;
  }
  if (options.autoplay) {
    // Before the data dir is touched: a plan that names what the game does not have plays nothing.
    try {
      if (const std::string problem = CheckAutoplayPlan(gameData.dir); !problem.empty()) {
        std::cerr << "spirehold: " << problem << '\n';
        return 2;
      }
    } catch (const engine::JsonError& e) {
      std::cerr << "spirehold: " << e.what() << '\n';
      return 2;
    }
  }
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (std::string problem = PrepareDataDir(dataDir); !problem.empty()) {
    std::cerr << problem << '\n';
    return 2;
  }
  // Held until the process ends: a second instance on the same files is refused before it
  // reads or writes any of them.
  const engine::DirLock lock(dataDir, "spirehold.lock");
  if (!lock.Held()) {
    std::cerr << "spirehold: the data directory " << dataDir
              << (lock.InUse() ? " is " + lock.Problem() + "; only one spirehold at a time can use it"
                               : ": " + lock.Problem())
              << '\n';
    return 2;
  }
  engine::Log::SetLevel(options.logLevel);
  engine::Log::OpenFile(InDir(dataDir, "spirehold.log"));
  engine::Log::Debug("numbers on screen look like " + NumberFormat::Format("{0:0.0}", {1234.5f}));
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
    return CheckSaves(Play(world, options, dataDir, gameData.dir));
  } catch (const engine::JsonError& e) {
    // A data file is missing or malformed: the message names the file and the field.
    std::cerr << "spirehold: " << e.what() << '\n';
    return 2;
  }
}
