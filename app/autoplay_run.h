#pragma once
// The game playing itself: the autoplay player presses the interface, a recorder keeps the
// career log (career.jsonl in the data directory), and the run ends after the plays asked for.
#include <string>

#include "app/options.h"

namespace engine {
class World;
}

// In a window at the chosen speed, so a person can watch, or headless as fast as the CPU
// allows; the exit status of the run.
int RunAutoplay(engine::World& world, const Options& options, const std::string& dataDir,
                const std::string& gameDataDir);
