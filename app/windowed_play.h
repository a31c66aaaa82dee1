#pragma once
#include <optional>

#include "app/options.h"

namespace engine {
class World;
}

// Plays the loaded world in a window. Returns the exit status, or nothing when no window can
// be opened (no display, no frontend built): the caller then runs headless; the reason is
// already written.
std::optional<int> TryRunWindowed(engine::World& world, const Options& options);
