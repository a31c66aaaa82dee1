#pragma once
#include <functional>
#include <optional>

#include "app/options.h"

namespace engine {
class World;
}

// Plays the loaded world in a window. Returns the exit status, or nothing when no window can
// be opened (no display, no frontend built): the caller then runs headless; the reason is
// already written.
// `afterStep` runs after each step; returning false ends the run.
std::optional<int> TryRunWindowed(engine::World& world, const Options& options,
                                  std::function<bool()> afterStep = {});
