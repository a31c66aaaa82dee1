#pragma once
// Named models composed of primitives, fitted to the unit box like a primitive shape (base at
// y = -0.5, top at 0.5), so a Visual's size and offset place them the same way.
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/services/visual.h"

namespace render {

struct ModelPart {
  engine::Visual::Shape shape;
  engine::Mat4 placement;
  engine::Vec4 color;
  // Parts that take the Visual's colour (times `color`) rather than their own.
  bool tinted;
  bool emissive = false;
};

// Null for names the library does not know.
const std::vector<ModelPart>* FindModel(std::string_view name);
std::vector<std::string_view> ModelNames();

}  // namespace render
