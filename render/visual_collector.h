#pragma once
// Turns the scene's enabled Visuals into primitive instances, animated objects posed from their
// animation state.
#include "engine/core/scene.h"
#include "engine/services/visual.h"
#include "render/shape_batch.h"

namespace render {

class VisualCollector {
 public:
  void Collect(engine::Scene& scene, ShapeBatch& batch) const;

 private:
  void AddVisual(const engine::Visual& v, const engine::Mat4& world, ShapeBatch& batch) const;
};

}  // namespace render
