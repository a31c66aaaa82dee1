#pragma once
// World placement of an object as drawn: its transform, posed by the animation state of the
// nearest animation controller on it or above it.
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace render {

engine::Mat4 PosedWorldMatrix(const engine::GameObject& object);

}  // namespace render
