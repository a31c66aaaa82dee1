#include "app/host.h"

#include <exception>
#include <iostream>
#include <stdexcept>

#include "app/headless_run.h"
#include "app/scenes.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav_file.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/number_format.h"
#include "game/scenes/game_sounds.h"

namespace {

// Added last to a loaded scene, so its start comes after those that reset the speed.
class CommandLineSpeed : public engine::Component {
 public:
  explicit CommandLineSpeed(float speed) : _speed(speed) {}
  void Start() override { GetWorld().GetTime().SetTimeScale(_speed); }

 private:
  float _speed;
};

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

class Host {
 public:
  Host(const Options& options, const Platform& platform) : _options(options), _platform(platform) {
    // A platform without a window plays headless whatever the command line says.
    if (!_platform.playWindowed) _options.headless = true;
  }

  int Run() {
    const GameDataSearch gameData = FindGameDataDir(_options.gameData.empty() ? _platform.gameData : _options.gameData,
                                                    _platform.executable, _platform.build);
    if (gameData.dir.empty()) {
      Tell(NoGameDataMessage(gameData));
      return 2;
    }
    if (_options.autoplay && !_platform.autoplay) {
      Tell("spirehold: --autoplay is not available in this build");
      return 2;
    }
    engine::Log::SetLevel(_options.logLevel);
    if (_platform.prepare)
      if (std::optional<int> status = _platform.prepare(_options, gameData.dir)) return *status;
    engine::Log::Debug("numbers on screen look like " + NumberFormat::Format("{0:0.0}", {1234.5f}));
    auto world = std::make_unique<engine::World>();
    if (!OpenServices(*world)) return 2;
    if (_options.seed) world->Get<engine::Random>().Seed(*_options.seed);
    int status = 0;
    try {
      status = Play(*world, gameData.dir);
    } catch (const engine::JsonError& e) {
      // A data file is missing or malformed: the message names the file and the field.
      Tell(std::string("spirehold: ") + e.what());
      status = 2;
    }
    if (_platform.worldOutlivesStart) {
      world.release();
      return status;
    }
    return CheckSaves(*world, status);
  }

 private:
  void Tell(const std::string& line) const {
    if (_platform.tell)
      _platform.tell(line);
    else
      std::cerr << line << '\n';
  }

  bool OpenServices(engine::World& world) {
    try {
      engine::SetPrefs(world, _platform.openStore ? _platform.openStore(world) : std::make_unique<engine::MemoryStore>());
      if (_platform.openAnalytics) world.Get<engine::Analytics>().SetSink(_platform.openAnalytics());
    } catch (const std::exception& e) {
      Tell(std::string("spirehold: ") + e.what());
      return false;
    }
    return true;
  }

  int Play(engine::World& world, const std::string& gameDataDir) {
    try {
      SetUpSound(world, _options, gameDataDir);
    } catch (const engine::JsonError&) {
      throw;
    } catch (const std::runtime_error& e) {
      Tell(std::string("spirehold: --audio-out: ") + e.what());
      return 2;
    }
    RegisterScenes(world, gameDataDir);
    world.Scenes().LoadSceneNow(SceneNameFor(_options.scene.c_str()));
    KeepSpeed(world, _options.speed);
    if (_options.autoplay) return _platform.autoplay(world, _options, gameDataDir);
    if (!_options.headless)
      if (std::optional<int> status = _platform.playWindowed(world, _options)) return *status;
    return RunHeadless(world, _options, std::cout);
  }

  // A save that failed lost what the player earned: that is an error, whatever else went well,
  // and a later good write does not undo it (it may hold a record reloaded without the loss).
  int CheckSaves(engine::World& world, int status) const {
    const std::string& failure = engine::Prefs(world).FirstWriteFailure();
    if (failure.empty()) return status;
    Tell("spirehold: error: the player's progress could not be saved: " + failure);
    return status == 0 ? 1 : status;
  }

  Options _options;
  const Platform& _platform;
};

}  // namespace

void KeepSpeed(engine::World& world, float speed) {
  world.GetTime().SetTimeScale(speed);
  if (speed == 1.f) return;
  auto add = [speed](engine::Scene& scene) { scene.CreateObject("CommandLineSpeed").AddComponent<CommandLineSpeed>(speed); };
  add(*world.ActiveScene());
  world.Scenes().OnSceneLoaded.Add(add);
}

std::optional<int> StopsAtTheCommandLine(const ParsedOptions& parsed) {
  if (!parsed.exitCode) return std::nullopt;
  (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (*parsed.exitCode == 0 ? "" : "\n");
  return parsed.exitCode;
}

int RunHost(const Options& options, const Platform& platform) { return Host(options, platform).Run(); }
