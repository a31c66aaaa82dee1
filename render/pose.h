#pragma once
// Procedural poses for animation states, applied about the animated object's own origin
// (its feet): the renderer offsets and turns the object's visuals, the game never moves.
#include <string_view>

#include "engine/math/math.h"

namespace render {

// `normalizedTime` counts loops of the state (1.5 = halfway through the second loop).
// Unknown states leave the model at rest.
engine::Mat4 PoseFor(std::string_view state, float normalizedTime);

}  // namespace render
