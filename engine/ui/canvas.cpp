/*
 * Works out the scale between screen pixels and canvas units, and lists the screen canvases in
 * drawing order. Canvases enter the scene's DrawnSet when enabled and leave it when disabled;
 * ScreenCanvases filters that set and sorts a copy, so the set keeps its own order.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/drawn_set.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.f, 1.f); }

float Canvas::ScaleFactor(Vec2 screenSize) const {
  if (_mode == RenderMode::WorldSpace) return 1.f;
  const Vec2 ref = _referenceResolution;
  // Keeps zero and negative sizes out of the divisions and logarithms below, and gives CanvasSize
  // a divisor it can use.
  if (ref.x <= 0.f || ref.y <= 0.f || screenSize.x <= 0.f || screenSize.y <= 0.f) return 1.f;
  if (_expand) return std::min(screenSize.x / ref.x, screenSize.y / ref.y);
  const float logW = std::log2(screenSize.x / ref.x);
  const float logH = std::log2(screenSize.y / ref.y);
  // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
  // height at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(logW + (logH - logW) * _match);
}

Vec2 Canvas::CanvasSize(Vec2 screenSize) const {
  if (_mode == RenderMode::WorldSpace) {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->SizeDelta() : Vec2(0.f);
  }
  return screenSize / ScaleFactor(screenSize);
}

void Canvas::OnEnable() { GetScene().Get<DrawnSet<Canvas>>().Add(this); }
void Canvas::OnDisable() { GetScene().Get<DrawnSet<Canvas>>().Remove(this); }

std::vector<Canvas*> ScreenCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  const auto* enabled = scene.TryGet<DrawnSet<Canvas>>();
  if (!enabled) return out;
  for (Canvas* c : enabled->Items()) {
    const GameObject* o = &c->GetGameObject();
    if (o->IsDestroyed() || c->Mode() != Canvas::RenderMode::ScreenSpace) continue;
    const Transform* parent = o->GetTransform().Parent();
    // The search starts at the parent so that a canvas does not find itself.
    if (parent && parent->GetGameObject().GetComponentInParent<Canvas>()) continue;  // nested
    out.push_back(c);
  }
  // Stable, so canvases of equal order stay in the set's creation order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return out;
}

}  // namespace engine
