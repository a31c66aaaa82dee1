#pragma once
// The command line: what scripts and checks rely on (see README.md).
#include <cstdint>
#include <optional>

#include "engine/services/log.h"
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  std::string scene = "main-menu";  // "main-menu" or "game"
  std::string dataDir;              // empty: the default data directory
  std::string gameData;             // empty: found beside the binary or in the source tree
  std::optional<std::uint64_t> seed;
  std::optional<int> maxWaves;
  bool autoplay = false;
  std::optional<int> plays;  // with --autoplay: end after this many finished plays
  std::string profile = "shipped";  // with --autoplay: the plan's profile to play by
  float speed = 1.f;
  std::string screenshot;
  std::optional<int> frames;
  // Window size in pixels; 0 leaves the frontend's own (540 × 960).
  int windowWidth = 0;
  int windowHeight = 0;
  engine::LogLevel logLevel = engine::LogLevel::Info;
  // A WAV file of everything the mixer produced, at the run's frame steps; empty: none.
  std::string audioOut;
  bool mute = false;
};

// The bounds of --speed.
inline constexpr float kMinSpeed = 1.f / 64.f;
inline constexpr float kMaxSpeed = 64.f;

// Frames drawn before a screenshot when --frames does not say: enough for the scene's first
// tweens to settle.
inline constexpr int kDefaultScreenshotFrames = 60;

struct ParsedOptions {
  Options options;
  // Set when the program should end at once: 0 after --help, 2 for bad arguments.
  std::optional<int> exitCode;
  std::string message;  // help text, or the one-line error
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
ParsedOptions ParseOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/spirehold, else ~/.local/share/spirehold; empty when neither can be found.
std::string DefaultDataDir();

// Creates the directory. An empty string when it exists, else a message naming the path.
// (Whether files can be written there is proven by taking its lock.)
std::string PrepareDataDir(const std::string& dir);
