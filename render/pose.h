#pragma once
// Procedural poses for animation states, applied about the animated object's own origin
// (its feet): the renderer offsets and turns the object's visuals, the game never moves.
#include "engine/anim/animator_controller.h"
#include "engine/math/math.h"

namespace render {

// `normalizedTime` counts loops of the state (1.5 = halfway through the second loop).
engine::Mat4 PoseFor(engine::Pose pose, float normalizedTime);

}  // namespace render
