#pragma once
// The game playing itself: the autoplay player presses the interface, a recorder keeps the
// career log (career.jsonl in the data directory), and the run ends after the plays asked for.
#include <cstdint>
#include <string>

#include "app/options.h"

namespace engine {
class World;
}

// Ten hours of game at 60 frames a second for one play: a play that never ends is the fault to
// catch, however long the career (`--frames` still bounds the whole run when given).
inline constexpr std::int64_t kMaxFramesPerPlay = 60LL * 60 * 60 * 10;

// In a window at the chosen speed, so a person can watch, or headless as fast as the CPU
// allows; the exit status of the run (1 when a headless play overran `maxFramesPerPlay`).
int RunAutoplay(engine::World& world, const Options& options, const std::string& dataDir,
                const std::string& gameDataDir, std::int64_t maxFramesPerPlay = kMaxFramesPerPlay);
