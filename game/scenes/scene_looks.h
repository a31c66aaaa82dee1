#pragma once
// Small helpers for what the frontend draws: looks are child objects, each with one Visual.
#include <string>

#include "engine/math/math.h"
#include "engine/services/visual.h"

namespace engine {
class GameObject;
}

namespace Scenes {

engine::Vec4 Rgb(float r, float g, float b, float a = 1.f);

// A child of `parent` at `localPosition` that shows one shape.
engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name, engine::Visual::Shape shape,
                            engine::Vec4 color, engine::Vec3 size, engine::Vec3 localPosition);

}  // namespace Scenes
