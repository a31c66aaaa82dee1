#pragma once
// The one way the game starts, whatever runs it: the desktop program, the browser page and the
// headless program under node. The host finds the game's data, sets up the log, the record's
// store, the analytics, the seed and the sound, registers the scenes, loads the first one, keeps
// the command line's speed and plays: in a window, headless or by the autoplay player. What a
// platform does its own way comes from its `Platform`; the rest is here, once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_data_dir.h"
#include "app/options.h"

namespace engine {
class AnalyticsSink;
class KeyValueStore;
class World;
}  // namespace engine

struct Platform {
  // Where the game's data is when --game-data does not say: a fixed place (the web's), or else
  // beside `executable` as installed and in the tree it was built in.
  std::string gameData;
  std::string executable;
  BuildTree build;
  // Before the world exists; a status ends the start (its message already given).
  std::function<std::optional<int>(const Options&, const std::string& gameDataDir)> prepare;
  // The record's store. The world is given so the platform can tell the game what kind it is.
  std::function<std::unique_ptr<engine::KeyValueStore>(engine::World&)> openStore;
  // Where reported events go; empty: nowhere.
  std::function<std::unique_ptr<engine::AnalyticsSink>()> openAnalytics;
  // Plays the loaded world in a window; nothing when none could be opened (the host then plays
  // headless, the reason already given). Empty: the platform has no window.
  std::function<std::optional<int>(engine::World&, const Options&)> playWindowed;
  // The game playing itself; empty: this build has no autoplay player.
  std::function<int(engine::World&, const Options&, const std::string& gameDataDir)> autoplay;
  // One line for the user; the desktop writes it to stderr.
  std::function<void(const std::string&)> tell;
  // The browser goes on calling frames after the start returns: the world is never destroyed,
  // and what it saves is checked by no exit status.
  bool worldOutlivesStart = false;
};

// For a command line that plays nothing, its exit status, with --help's text written to stdout
// or the argument's error to stderr.
std::optional<int> StopsAtTheCommandLine(const ParsedOptions& parsed);

// Starts the game on `platform` and plays it; the exit status. Messages are already given.
int RunHost(const Options& options, const Platform& platform);

// Sets the world's speed now and again after the starts of every scene that loads from now on
// (a scene may reset it while it starts: the game scene's play begins at normal speed).
void KeepSpeed(engine::World& world, float speed);
