#include "render/visual_collector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/animator_pose.h"
#include "render/model_library.h"

namespace render {

using engine::Mat4;
using engine::Visual;

void VisualCollector::Collect(engine::Scene& scene, ShapeBatch& batch) const {
  for (const Visual* v : scene.Get<engine::ActiveSet<Visual>>().Items()) {
    const engine::GameObject& o = v->GetGameObject();
    AddVisual(*v, PosedWorldMatrix(o), batch);
  }
  batch.reveal = ShapeBatch::Reveal::None;
}

void VisualCollector::AddVisual(const Visual& v, const Mat4& world, ShapeBatch& batch) const {
  const Mat4 base = glm::translate(world, v.Offset()) * glm::mat4_cast(v.Tilt());
  const bool casts = v.CastsShadows();
  batch.reveal = v.Occluder()      ? ShapeBatch::Reveal::Occluder
                 : v.SeenThrough() ? ShapeBatch::Reveal::SeenThrough
                                   : ShapeBatch::Reveal::None;
  if (!v.Model().empty())
    if (const auto* parts = FindModel(v.Model())) {
      const Mat4 scaled = glm::scale(base, v.Size());
      for (const ModelPart& p : *parts) {
        engine::Vec4 c = p.tinted ? v.Color() * p.color : p.color;
        c.a = v.Alpha() * p.color.a;
        const bool emissive = v.Emissive() || p.emissive;
        batch.Add(p.shape, scaled * p.placement, c, emissive, casts && !emissive);
      }
      return;
    }
  switch (v.GetShape()) {
    case Visual::Shape::Capsule:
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
