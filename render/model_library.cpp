/*
 * Builds seven models out of scaled, turned and moved primitives, and looks them up by name. One
 * function per model lists its parts, with At making the placement and Tint or Own choosing where
 * the colour comes from. Library runs those functions once, on first use, and FindModel returns
 * pointers into its table.
 */
#include "render/model_library.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cmath>
#include <map>
#include <string>

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;
using Shape = engine::Visual::Shape;

// The matrix acts on a primitive right to left: scale, turn, move. `size` is therefore measured
// along the primitive's own axes, before the turn.
Mat4 At(Vec3 pos, Vec3 size, Vec3 eulerDegrees = Vec3(0.f)) {
  return glm::scale(glm::translate(Mat4(1.f), pos) * glm::mat4_cast(engine::EulerDegrees(eulerDegrees)), size);
}

// The shade multiplies the Visual's colour, so a value above 1, such as the tree top's 1.12,
// lightens it.
ModelPart Tint(Shape s, Mat4 m, float shade = 1.f) { return {s, m, Vec4(shade, shade, shade, 1.f), true}; }
ModelPart Own(Shape s, Mat4 m, Vec4 c) { return {s, m, c, false}; }

const Vec4 kStone{0.78f, 0.76f, 0.72f, 1.f};
const Vec4 kWood{0.55f, 0.36f, 0.2f, 1.f};
const Vec4 kSkin{0.96f, 0.8f, 0.66f, 1.f};
const Vec4 kDark{0.12f, 0.12f, 0.16f, 1.f};

// Neighbouring parts overlap slightly so that no gap shows: the body spans y from -0.5 to 0.3, the
// rim 0.29 to 0.35 and the blocks on top 0.34 to 0.5.
std::vector<ModelPart> Tower() {
  std::vector<ModelPart> p{
      Own(Shape::Cylinder, At({0, -0.1f, 0}, {0.8f, 0.8f, 0.8f}), kStone),
      Own(Shape::Cylinder, At({0, 0.32f, 0}, {0.95f, 0.06f, 0.95f}), kStone * 0.9f),
      Tint(Shape::Cylinder, At({0, -0.47f, 0}, {1.f, 0.06f, 1.f}), 0.8f),
  };
  for (int i = 0; i < 8; ++i) {
    float a = glm::radians(45.f * static_cast<float>(i));
    // The blocks stand 45 degrees apart on a circle of radius 0.4. The yaw is negated because a
    // positive turn about y carries +x towards -z, while `a` runs from +x towards +z; this keeps
    // one face pointing outwards.
    p.push_back(Own(Shape::Box, At({0.4f * std::cos(a), 0.42f, 0.4f * std::sin(a)}, {0.14f, 0.16f, 0.14f},
                                   {0, -45.f * static_cast<float>(i), 0}),
                    kStone * 0.95f));
  }
  // Centred on the wall's radius of 0.4 and 0.04 thick, so its front stands 0.02 proud of the
  // wall.
  p.push_back(Tint(Shape::Box, At({0, -0.25f, -0.4f}, {0.2f, 0.3f, 0.04f})));  // door
  return p;
}

std::vector<ModelPart> Archer() {
  return {
      Tint(Shape::Cylinder, At({0, -0.2f, 0}, {0.45f, 0.6f, 0.45f})),
      Own(Shape::Sphere, At({0, 0.25f, 0}, {0.38f, 0.38f, 0.38f}), kSkin),
      Tint(Shape::Cone, At({0, 0.45f, 0}, {0.42f, 0.2f, 0.42f}), 0.7f),
      Own(Shape::Box, At({0.2f, -0.05f, 0.22f}, {0.04f, 0.6f, 0.04f}, {-10.f, 0, 0}), kWood),
      Own(Shape::Box, At({-0.05f, 0.2f, 0.28f}, {0.06f, 0.06f, 0.05f}), kDark),
      Own(Shape::Box, At({0.05f, 0.2f, 0.28f}, {0.06f, 0.06f, 0.05f}), kDark),
  };
}

// The dark spheres reach z = 0.38 and the white ones behind them 0.36, so the dark stays visible
// in front.
std::vector<ModelPart> Mob() {
  return {
      Tint(Shape::Sphere, At({0, -0.1f, 0}, {0.9f, 0.8f, 0.9f})),
      Tint(Shape::Sphere, At({0, 0.25f, 0.05f}, {0.6f, 0.5f, 0.6f}), 1.1f),
      Own(Shape::Sphere, At({-0.12f, 0.3f, 0.32f}, {0.14f, 0.16f, 0.08f}), Vec4(1.f)),
      Own(Shape::Sphere, At({0.12f, 0.3f, 0.32f}, {0.14f, 0.16f, 0.08f}), Vec4(1.f)),
      Own(Shape::Sphere, At({-0.12f, 0.3f, 0.36f}, {0.06f, 0.07f, 0.04f}), kDark),
      Own(Shape::Sphere, At({0.12f, 0.3f, 0.36f}, {0.06f, 0.07f, 0.04f}), kDark),
      Tint(Shape::Cylinder, At({-0.22f, -0.42f, 0}, {0.2f, 0.16f, 0.24f}), 0.7f),
      Tint(Shape::Cylinder, At({0.22f, -0.42f, 0}, {0.2f, 0.16f, 0.24f}), 0.7f),
  };
}

// The trunk ends at y = -0.1, inside the lower cone, which begins at -0.2.
std::vector<ModelPart> Tree() {
  return {
      Own(Shape::Cylinder, At({0, -0.3f, 0}, {0.18f, 0.4f, 0.18f}), kWood),
      Tint(Shape::Cone, At({0, 0.05f, 0}, {0.9f, 0.5f, 0.9f})),
      Tint(Shape::Cone, At({0, 0.3f, 0}, {0.65f, 0.4f, 0.65f}), 1.12f),
  };
}

std::vector<ModelPart> Rock() {
  return {
      Tint(Shape::Sphere, At({0, -0.15f, 0}, {1.f, 0.7f, 0.8f})),
      Tint(Shape::Sphere, At({0.25f, -0.2f, 0.2f}, {0.5f, 0.45f, 0.5f}), 0.9f),
  };
}

// A 90 degree pitch lays the y axis along +z, so the arrow flies tip first towards +z.
std::vector<ModelPart> Arrow() {
  return {
      Own(Shape::Cylinder, At({0, 0, 0}, {0.06f, 0.8f, 0.06f}, {90.f, 0, 0}), kWood),
      Tint(Shape::Cone, At({0, 0, 0.45f}, {0.14f, 0.15f, 0.14f}, {90.f, 0, 0})),
      Own(Shape::Box, At({0, 0, -0.38f}, {0.02f, 0.16f, 0.16f}), Vec4(0.95f, 0.95f, 0.9f, 1.f)),
  };
}

// The narrower disc is 0.24 thick against 0.2, so it stands out by 0.02 on both faces.
std::vector<ModelPart> Coin() {
  return {
      Tint(Shape::Cylinder, At({0, 0, 0}, {1.f, 0.2f, 1.f}, {90.f, 0, 0})),
      Tint(Shape::Cylinder, At({0, 0, 0}, {0.7f, 0.24f, 0.7f}, {90.f, 0, 0}), 0.85f),
  };
}

// std::less<> lets find take a string_view without building a string. The table never changes
// after it is built, so pointers and names taken from it remain valid while the program runs.
const std::map<std::string, std::vector<ModelPart>, std::less<>>& Library() {
  static const std::map<std::string, std::vector<ModelPart>, std::less<>> lib{
      {"Tower", Tower()}, {"Archer", Archer()}, {"Mob", Mob()},   {"Tree", Tree()},
      {"Rock", Rock()},   {"Arrow", Arrow()},   {"Coin", Coin()},
  };
  return lib;
}

}  // namespace

const std::vector<ModelPart>* FindModel(std::string_view name) {
  const auto& lib = Library();
  auto it = lib.find(name);
  return it == lib.end() ? nullptr : &it->second;
}

// The names come in the map's sorted order and are views of its keys.
std::vector<std::string_view> ModelNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, parts] : Library()) names.push_back(name);
  return names;
}

}  // namespace render
