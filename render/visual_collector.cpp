/*
 * Walks the scene's active visuals and adds each to the batch as a shape placed by its object's
 * posed matrix. The reveal mode is state on the batch, set before each add and cleared at the end.
 */
#include "render/visual_collector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/animator_pose.h"

namespace render {

using engine::Mat4;
using engine::Visual;

void VisualCollector::Collect(engine::Scene& scene, ShapeBatch& batch) const {
  for (const Visual* v : scene.Get<engine::ActiveSet<Visual>>().Items()) {
    const engine::GameObject& o = v->GetGameObject();
    AddVisual(*v, PosedWorldMatrix(o), batch);
  }
  // Without this, shapes added later would inherit the last visual's mode.
  batch.reveal = ShapeBatch::Reveal::None;
}

void VisualCollector::AddVisual(const Visual& v, const Mat4& world, ShapeBatch& batch) const {
  const Mat4 base = glm::translate(world, v.Offset()) * glm::mat4_cast(v.Tilt());
  const bool casts = v.CastsShadows();
  // The first true flag wins: an occluder that is also seen through counts as an occluder.
  batch.reveal = v.Occluder()          ? ShapeBatch::Reveal::Occluder
                 : v.SeenThrough()     ? ShapeBatch::Reveal::SeenThrough
                 : v.OverSilhouettes() ? ShapeBatch::Reveal::OverSilhouettes
                                       : ShapeBatch::Reveal::None;
  switch (v.GetShape()) {
    case Visual::Shape::Capsule:
      // The capsule takes its size separately, with the base left unscaled.
      batch.AddCapsule(base, v.Size(), v.Color(), v.Emissive(), casts);
      break;
    case Visual::Shape::Ring:
      batch.Add(Visual::Shape::Ring, glm::scale(base, v.Size()), v.Color(), v.Emissive(), casts, v.RingInner());
      break;
    default:
      batch.Add(v.GetShape(), glm::scale(base, v.Size()), v.Color(), v.Emissive(), casts);
  }
}

}  // namespace render
