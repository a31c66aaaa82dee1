#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A vertical scrolling view: its own rectangle is the viewport; the content hangs from the
// viewport's top (SetContent sets its vertical anchors and pivot to the top) and slides up as
// the scrollbar's value falls from 1 (top) to 0 (bottom). Content sizes use SizeDelta, so its
// vertical anchors must meet, as they do after SetContent. A finger drags it (BeginDrag,
// DragBy, EndDrag, which UiPointer calls); let go while moving, it glides on and slows down.
class ScrollRect : public Component {
 public:
  void SetContent(RectTransform* content);
  RectTransform* Content() const { return _content.Get(); }
  void SetVerticalScrollbar(Scrollbar* scrollbar) { _scrollbar = scrollbar; }
  Scrollbar* VerticalScrollbar() const { return _scrollbar.Get(); }

  // How far the content reaches beyond the viewport, in canvas units (0 if it fits).
  float Overflow() const;
  // Moves the view by `canvasUnits` (positive: towards the bottom of the content); false when
  // it was already at that end.
  bool ScrollBy(float canvasUnits);

  void BeginDrag();
  bool DragBy(float canvasUnits);
  void EndDrag();
  bool Dragging() const { return _dragging; }
  // Canvas units a second the view glides at (positive: towards the bottom), 0 when still.
  float Velocity() const { return _velocity; }
  void StopGliding() { _velocity = 0.f; }
  // Places the content after the scrollbar's value and sizes the scrollbar's handle.
  void Apply();
  // Follows the drag's speed, or glides on after it, in real time: a paused play's lists move.
  void Update() override;

 private:
  float ViewportHeight() const;
  float Value() const;

  Ref<RectTransform> _content;
  Ref<Scrollbar> _scrollbar;
  float _position = 1.f;  // used while there is no scrollbar
  bool _dragging = false;
  float _draggedThisFrame = 0.f;
  float _velocity = 0.f;
};

}  // namespace engine
