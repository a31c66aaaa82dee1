#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors, pivot, anchored
// position and size delta, the way retained UI toolkits do it.
//
// Two coordinate spaces:
// - canvas units: origin at the canvas's lower-left corner, y up (anchored positions live here);
// - screen pixels: origin at the window's top-left corner, y down (what a window reports).
#include <array>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;

struct Rect {
  float x = 0.f;  // left
  float y = 0.f;  // lower edge in canvas units, upper edge in screen pixels
  float width = 0.f;
  float height = 0.f;

  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vec2 a) { _anchorMin = a; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vec2 a) { _anchorMax = a; }
  void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min; _anchorMax = max; }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 p) { _pivot = p; }
  // Where the pivot sits relative to the anchors' reference point.
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vec2 p) { _anchoredPosition = p; }
  // The size when both anchors meet; otherwise what is added to the anchors' span.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 s) { _sizeDelta = s; }

  // The canvas at the root of this element's tree (nested canvases count as elements).
  Canvas* GetCanvas() const;
  // In canvas units. The local scale of the object is not applied.
  Rect CanvasRect(Vec2 screenSize) const;
  // In screen pixels, for elements of a screen-space canvas.
  Rect ScreenRect(Vec2 screenSize) const;
  // Lower-left, upper-left, upper-right, lower-right, for elements of a world-space canvas.
  std::array<Vec3, 4> WorldCorners() const;

  // The rectangle of `child` placed in `parent` (both in the same units).
  Rect PlaceIn(const Rect& parent) const;

 private:
  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{0.f, 0.f};
  Vec2 _sizeDelta{100.f, 100.f};
};

}  // namespace engine
