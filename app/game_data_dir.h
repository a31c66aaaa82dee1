#pragma once
// Where the game's tuning data (data/*.json) is read from.
#include <string>
#include <vector>

struct GameDataSearch {
  std::string dir;                  // empty when none was found
  std::vector<std::string> tried;   // every place looked at, in order
};

// Where a binary was built, and the data of the source tree it was built from.
struct BuildTree {
  std::string binaryDir;
  std::string dataDir;
};

// `requested` (from --game-data) wins when given and is then the only place looked at. Otherwise,
// beside the binary as installed (../share/spirehold from bin/ or games/), then, for a binary
// still in its build tree, the source tree's data.
GameDataSearch FindGameDataDir(const std::string& requested, const std::string& executable, const BuildTree& build);

// The running program's own path, empty when the system cannot say.
std::string ExecutablePath();

// The one-line message for a search that found nothing.
std::string NoGameDataMessage(const GameDataSearch& search);
