/*
 * Resolves a UI element's rectangle by climbing the tree: CanvasRect asks the parent for its
 * rectangle, and PlaceIn fits this element into it. The climb ends at an element whose parent is
 * missing or has no RectTransform, which starts from its canvas or the screen size. ScreenRect and
 * WorldCorners convert that result. Nothing is cached, so each call repeats the climb.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
RectTransform* ParentRect(const Component& c) {
  Transform* parent = c.GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Canvas* RectTransform::GetCanvas() const {
  // A hit does not end the walk; a later one overwrites it, so the outermost canvas wins.
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::PlaceIn(const Rect& parent) const {
  const float left = parent.x + _anchorMin.x * parent.width;
  const float right = parent.x + _anchorMax.x * parent.width;
  const float bottom = parent.y + _anchorMin.y * parent.height;
  const float top = parent.y + _anchorMax.y * parent.height;
  Rect r;
  r.width = (right - left) + _sizeDelta.x;
  r.height = (top - bottom) + _sizeDelta.y;
  // In a parent 200 wide at x 0, with anchors and pivot at 0.5, position 10 and size 100, the
  // pivot lands at 110 and the left edge at 60.
  const float pivotX = left + (right - left) * _pivot.x + _anchoredPosition.x;
  const float pivotY = bottom + (top - bottom) * _pivot.y + _anchoredPosition.y;
  r.x = pivotX - _pivot.x * r.width;
  r.y = pivotY - _pivot.y * r.height;
  return r;
}

Rect RectTransform::CanvasRect(Vec2 screenSize) const {
  RectTransform* parent = ParentRect(*this);
  if (!parent) {
    if (const Canvas* canvas = GetComponent<Canvas>()) {
      const Vec2 size = canvas->CanvasSize(screenSize);
      if (canvas->Mode() == Canvas::RenderMode::ScreenSpace) return {0.f, 0.f, size.x, size.y};
      // Puts the origin at the pivot: a canvas 200 wide with pivot 0.5 starts at x = -100.
      return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    }
    return PlaceIn({0.f, 0.f, screenSize.x, screenSize.y});
  }
  return PlaceIn(parent->CanvasRect(screenSize));
}

Rect RectTransform::ScreenRect(Vec2 screenSize) const {
  const Rect r = CanvasRect(screenSize);
  const Canvas* canvas = GetCanvas();
  const float s = canvas ? canvas->ScaleFactor(screenSize) : 1.f;
  // Flips y using the upper edge: with scale 2 on a 600-pixel screen, y 10 and height 20 give 600
  // - 60 = 540.
  return {r.x * s, screenSize.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = CanvasRect(Vec2(1.f));
  const Canvas* canvas = GetCanvas();
  const Vec3 corners[4] = {{r.x, r.y, 0.f},
                           {r.x, r.y + r.height, 0.f},
                           {r.x + r.width, r.y + r.height, 0.f},
                           {r.x + r.width, r.y, 0.f}};
  std::array<Vec3, 4> out;
  for (int i = 0; i < 4; ++i)
    out[static_cast<std::size_t>(i)] =
        canvas ? canvas->GetTransform().TransformPoint(corners[i]) : corners[i];
  return out;
}

}  // namespace engine
