#include "app/game_runner.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/autoplay_plan_check.h"
#include "app/autoplay_run.h"
#include "app/game_data_dir.h"
#include "app/host.h"
#include "app/windowed_play.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/storage/dir_lock.h"
#include "engine/storage/json.h"
#include "engine/storage/sqlite_store.h"

namespace {

std::string InDir(const std::string& dir, const char* file) {
  return (std::filesystem::path(dir) / file).string();
}

// The desktop keeps its files in a data directory that one process at a time may use.
class DesktopFiles {
 public:
  std::optional<int> Prepare(const Options& options, const std::string& gameDataDir) {
    if (options.autoplay) {
      // Before the data dir is touched: a plan that names what the game does not have plays nothing.
      try {
        if (const std::string problem = CheckAutoplayPlan(gameDataDir); !problem.empty()) {
          std::cerr << "spirehold: " << problem << '\n';
          return 2;
        }
      } catch (const engine::JsonError& e) {
        std::cerr << "spirehold: " << e.what() << '\n';
        return 2;
      }
    }
    _dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (std::string problem = PrepareDataDir(_dir); !problem.empty()) {
      std::cerr << problem << '\n';
      return 2;
    }
    // Held until the process ends: a second instance on the same files is refused before it
    // reads or writes any of them.
    _lock = std::make_unique<engine::DirLock>(_dir, "spirehold.lock");
    if (!_lock->Held()) {
      std::cerr << "spirehold: the data directory " << _dir
                << (_lock->InUse() ? " is " + _lock->Problem() + "; only one spirehold at a time can use it"
                                   : ": " + _lock->Problem())
                << '\n';
      return 2;
    }
    engine::Log::OpenFile(InDir(_dir, "spirehold.log"));
    return std::nullopt;
  }

  const std::string& Dir() const { return _dir; }

 private:
  std::string _dir;
  std::unique_ptr<engine::DirLock> _lock;
};

}  // namespace

int RunGame(const Options& options) {
  DesktopFiles files;
  Platform desktop;
  desktop.executable = ExecutablePath();
  desktop.build = {SPIREHOLD_BINARY_DIR, SPIREHOLD_DATA_DIR};
  desktop.prepare = [&files](const Options& o, const std::string& gameDataDir) { return files.Prepare(o, gameDataDir); };
  desktop.openStore = [&files](engine::World&) {
    return std::make_unique<engine::SqliteStore>(InDir(files.Dir(), "prefs.db"),
                                                 [](const std::string& m) { engine::Log::Error(m); });
  };
  desktop.openAnalytics = [&files] { return std::make_unique<engine::FileAnalyticsSink>(InDir(files.Dir(), "analytics.jsonl")); };
  desktop.playWindowed = [](engine::World& world, const Options& o) { return TryRunWindowed(world, o); };
  desktop.autoplay = [&files](engine::World& world, const Options& o, const std::string& gameDataDir) {
    return RunAutoplay(world, o, files.Dir(), gameDataDir);
  };
  return RunHost(options, desktop);
}
