/*
 * Finds the directory of the game's data by trying an ordered list of candidates and stopping at
 * the first that fits. Each place tried is noted before it is tested, so the message for a failed
 * search can name them all.
 */
#include "app/game_data_dir.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A data directory is one that holds the game scene's file; the rest is checked when it loads.
bool HoldsGameData(const fs::path& dir) {
  // With an error code, a missing or unreadable path counts as no data instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(dir / "game_scene.json", ec);
}

}  // namespace

GameDataSearch FindGameDataDir(const std::string& requested, const std::string& executable, const BuildTree& build) {
  GameDataSearch search;
  std::vector<fs::path> candidates;
  if (!requested.empty()) {
    candidates.push_back(requested);
  } else {
    if (!executable.empty()) {
      // For /usr/bin/spirehold the prefix is /usr, which gives /usr/share/spirehold and then
      // /usr/share/games/spirehold.
      const fs::path prefix = fs::path(executable).parent_path().parent_path();
      candidates.push_back(prefix / "share" / "spirehold");
      candidates.push_back(prefix / "share" / "games" / "spirehold");
    }
    std::error_code ec;
    // Compares the directories themselves, not their spelling, so a symbolic link to the build
    // directory matches; a directory that does not exist gives false.
    const bool inBuildTree = !executable.empty() && !build.binaryDir.empty() &&
                             fs::equivalent(fs::path(executable).parent_path(), build.binaryDir, ec);
    if (inBuildTree) candidates.push_back(build.dataDir);
  }
  for (const fs::path& candidate : candidates) {
    search.tried.push_back(candidate.lexically_normal().string());
    if (HoldsGameData(candidate)) {
      search.dir = search.tried.back();
      break;
    }
  }
  return search;
}

std::string ExecutablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string NoGameDataMessage(const GameDataSearch& search) {
  std::string message = "spirehold: no game data (game_scene.json) found; looked in";
  for (std::size_t i = 0; i < search.tried.size(); ++i) message += (i ? ", " : " ") + search.tried[i];
  if (search.tried.empty()) message += " no place (the program's own path is unknown)";
  return message;
}
