#pragma once
// The command line: what scripts and checks rely on (see README.md).
#include <cstdint>
#include <optional>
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
  float speed = 1.f;
  std::string screenshot;
  std::optional<int> frames;
};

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

// Creates the directory and checks that files can be written there. An empty string when it
// is usable, else a message naming the path.
std::string PrepareDataDir(const std::string& dir);
