#pragma once
// A run without a window: what it did is written to `out`, so every headless run says
// something, whichever scene it starts in.
#include <cstdint>
#include <iosfwd>

#include "app/options.h"

namespace engine {
class World;
}

inline constexpr int kDefaultHeadlessFrames = 300;

// Plays the active scene headless and returns the exit status. The game scene plays until the
// tower falls (or --max-waves, or --frames); any other scene runs --frames frames (the main
// menu 1 by default, others 300) and is then described by DescribeScene.
int RunHeadless(engine::World& world, const Options& options, std::ostream& out);

// What a headless run of a scene other than the game scene prints after its frames: the main
// menu describes what the player sees; another scene, how many frames it ran. The place for a
// scene's own report.
void DescribeScene(engine::World& world, std::int64_t frames, std::ostream& out);
