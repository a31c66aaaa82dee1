#pragma once
// This frame's primitive instances, one list per shape and per blending, so that a frame costs a
// fixed number of draw calls however many objects it shows.
#include <array>
#include <vector>

#include "engine/services/visual.h"
#include "render/primitive_meshes.h"

namespace render {

struct ShapeBatch {
  static constexpr int kShapes = kMeshes;  // a list per mesh, coarse ones included
  std::array<std::vector<ShapeInstance>, kShapes> opaque;  // casting shadows
  // Opaque but casting no shadow (flat decals, emissive parts): kept out of the shadow pass.
  std::array<std::vector<ShapeInstance>, kShapes> opaqueFlat;
  std::array<std::vector<ShapeInstance>, kShapes> transparent;
  // Spheres and cylinders no wider than this (world units) take the coarse meshes; 0 never.
  float coarseBelow = 0.f;
  // Copies of what hides see-through visuals, and of those visuals in their silhouette colour.
  std::array<std::vector<ShapeInstance>, kShapes> occluders;
  std::array<std::vector<ShapeInstance>, kShapes> revealed;
  // Copies of what is drawn again over the silhouettes.
  std::array<std::vector<ShapeInstance>, kShapes> overSilhouettes;
  enum class Reveal { None, Occluder, SeenThrough, OverSilhouettes };
  // Where the instances added next are also listed.
  Reveal reveal = Reveal::None;

  void Clear();
  void Add(engine::Visual::Shape shape, const engine::Mat4& model, engine::Vec4 color, bool emissive,
           bool castsShadow, float ringInner = 0.f);
  // A capsule of any proportions: a cylinder between two hemispherical ends.
  void AddCapsule(const engine::Mat4& placement, engine::Vec3 size, engine::Vec4 color, bool emissive,
                  bool castsShadow);
  std::size_t Count() const;

 private:
  int MeshFor(engine::Visual::Shape shape, const engine::Mat4& model) const;
};

}  // namespace render
