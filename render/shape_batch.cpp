/*
 * Sorts a frame's shapes into instance lists, one per mesh. Add picks the mesh, packs transform,
 * colour and flags into an instance, copies it to an extra list when `reveal` names one, then
 * files it as transparent, opaque, or opaque without shadow. `reveal` holds from one Add to the
 * next until it is changed or Clear resets it, and instances pile up until Clear empties the
 * lists.
 */
#include "render/shape_batch.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {

using Shape = engine::Visual::Shape;

void ShapeBatch::Clear() {
  for (auto& v : opaque) v.clear();
  for (auto& v : opaqueFlat) v.clear();
  for (auto& v : transparent) v.clear();
  for (auto& v : occluders) v.clear();
  for (auto& v : revealed) v.clear();
  for (auto& v : overSilhouettes) v.clear();
  reveal = Reveal::None;
}

// The widest of the instance's axes decides: a squashed sphere is as wide as its widest side.
int ShapeBatch::MeshFor(Shape shape, const engine::Mat4& model) const {
  if (shape != Shape::Sphere && shape != Shape::Cylinder) return MeshOf(shape);
  const float widest = std::max({glm::length(engine::Vec3(model[0])), glm::length(engine::Vec3(model[1])),
                                 glm::length(engine::Vec3(model[2]))});
  // Written as a negation so that a NaN width also takes the full mesh.
  if (!(widest < coarseBelow)) return MeshOf(shape);
  return static_cast<int>(shape == Shape::Sphere ? Mesh::CoarseSphere : Mesh::CoarseCylinder);
}

void ShapeBatch::Add(Shape shape, const engine::Mat4& model, engine::Vec4 color, bool emissive, bool castsShadow,
                     float ringInner) {
  if (color.a <= 0.f) return;
  ShapeInstance inst{};
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  std::memcpy(inst.color, glm::value_ptr(color), sizeof inst.color);
  inst.emissive = emissive ? 1.f : 0.f;
  inst.ringInner = ringInner;
  inst.castsShadow = castsShadow ? 1.f : 0.f;
  const auto i = static_cast<std::size_t>(MeshFor(shape, model));
  if (reveal == Reveal::Occluder) occluders[i].push_back(inst);
  if (reveal == Reveal::OverSilhouettes) overSilhouettes[i].push_back(inst);
  if (reveal == Reveal::SeenThrough) {
    ShapeInstance ghost = inst;
    // Moved 40% towards white: pure red becomes (1, 0.4, 0.4). The alpha is fixed, whatever the
    // source had.
    const engine::Vec4 pale(glm::mix(engine::Vec3(color), engine::Vec3(1.f), 0.4f), 0.6f);
    std::memcpy(ghost.color, glm::value_ptr(pale), sizeof ghost.color);
    ghost.emissive = 1.f;
    revealed[i].push_back(ghost);
  }
  if (color.a < 0.999f) {
    transparent[i].push_back(inst);
    return;
  }
  (castsShadow ? opaque : opaqueFlat)[i].push_back(inst);
}

void ShapeBatch::AddCapsule(const engine::Mat4& placement, engine::Vec3 size, engine::Vec4 color, bool emissive,
                            bool castsShadow) {
  // size.y is the whole height: size (1, 3, 1) gives a body of 2 with domes at y -1 and 1. When
  // the height is no more than size.x there is no body, and both domes sit at the centre,
  // flattened to size.y.
  const float body = std::max(size.y - size.x, 0.f);
  const float capHeight = std::min(size.x, size.y);
  const float ends = body * 0.5f;
  if (body > 0.f)
    Add(Shape::Cylinder, glm::scale(placement, {size.x, body, size.z}), color, emissive, castsShadow);
  // Domes rather than whole spheres: the hidden halves would double the ends' vertices.
  for (float side : {-1.f, 1.f})
    Add(Shape::Capsule, glm::scale(glm::translate(placement, {0.f, side * ends, 0.f}), {size.x, side * capHeight, size.z}),
        color, emissive, castsShadow);
}

// The reveal lists hold copies of instances already counted here, so they are left out.
std::size_t ShapeBatch::Count() const {
  std::size_t n = 0;
  for (auto& v : opaque) n += v.size();
  for (auto& v : opaqueFlat) n += v.size();
  for (auto& v : transparent) n += v.size();
  return n;
}

}  // namespace render
