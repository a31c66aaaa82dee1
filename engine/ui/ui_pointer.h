#pragma once
// Presses, taps and drags for the widgets of one scene: scene.Get<UiPointer>(). The window maps
// its mouse and touch input here; tests and the autoplay bot tap widgets by point, object or name.
#include <string>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/key_shortcut.h"

namespace engine {

class GameObject;
class Scene;
class ScrollRect;

class UiPointer {
 public:
  explicit UiPointer(Scene& scene) : _scene(&scene) {}

  // The window size in pixels; 1080 × 1920 until told.
  Vec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(Vec2 size) { _screenSize = size; }
  // Screen pixels in a logical point (a CSS px, a desktop point), so layouts can ask how wide
  // the screen is to the eye; the platform sets it from the display's density. 1 until told.
  float PixelsPerPoint() const { return _pixelsPerPoint; }
  void SetPixelsPerPoint(float pixels) { _pixelsPerPoint = pixels > 0.f ? pixels : 1.f; }
  // How far, in screen pixels, a finger may wander between landing and lifting and still tap;
  // the platform sets it from the display's density.
  float Slop() const { return _slop; }
  void SetSlop(float screenPixels) { _slop = screenPixels > 0.f ? screenPixels : 0.f; }
  // The smallest target a finger can hit reliably, in screen pixels (0, the default: none). A
  // press that lands on no widget goes to the nearest button or toggle whose rectangle, grown
  // around its centre to this size, holds the point, unless something drawn over that widget
  // caught the press; the platform sets it from the display's density.
  float MinimumTarget() const { return _minimumTarget; }
  void SetMinimumTarget(float screenPixels) { _minimumTarget = screenPixels > 0.f ? screenPixels : 0.f; }
  // Where presses reach the widget on `o`, in screen pixels: its rectangle, grown to the
  // minimum target for buttons and toggles.
  Rect HitRect(const GameObject& o) const;

  // One finger or the left mouse button, in screen pixels (top-left origin, y down). The
  // topmost element under the landing point that catches presses (drawn last: later canvas
  // sort order, then later in sibling order) — a widget, or an image or label with
  // RaycastTarget — hands it to the nearest widget (Button, Toggle, Slider, Scrollbar) at or
  // above it. A slider or scrollbar takes the press at once and follows the finger. A button or
  // toggle is pressed on lifting, and only when the finger lifts within the slop of where it
  // landed, over the same widget; a finger that wanders further drags the scroll view under
  // the landing point (which glides on when let go) and presses nothing. A non-interactable
  // widget refuses and still blocks what lies beneath it.
  void Down(Vec2 screenPoint);
  void Move(Vec2 screenPoint);
  // True when the lift pressed a widget (or ended a slider's or scrollbar's press).
  bool Up(Vec2 screenPoint);
  // The finger is gone without lifting (the browser took the touch): nothing is pressed.
  void Cancel();
  bool IsDown() const { return _down; }

  // A tap: down and up at one point. True when a widget took it; false when nothing is hit,
  // no widget takes it, or that widget is not interactable.
  bool Press(Vec2 screenPoint);
  // A finger dragged from `from` to `to` in `steps` moves within one frame, then lifted; true
  // when it moved a scroll view. It lifts still, so the view does not glide on.
  bool Drag(Vec2 from, Vec2 to, int steps = 8);
  // A programmatic click on a Button or Toggle object: refused (false) when the object is
  // inactive in the hierarchy, its widget disabled or not interactable, or it has neither.
  bool Click(GameObject& widgetObject);
  // Clicks the first object of that name that is active and carries a clickable widget.
  bool ClickByName(const std::string& name);
  // A scroll wheel over a ScrollRect: positive moves towards the bottom of the content.
  bool Scroll(Vec2 screenPoint, float canvasUnits);

  // Raised when a press or click reaches a widget, after the widget has had it: the widget's
  // object, and whether it took the press (false: greyed out). Feedback listens here.
  Callback<GameObject&, bool> OnWidgetPressed;

  // The object a press at this point would reach, or null.
  GameObject* TopmostAt(Vec2 screenPoint) const;

  // A key for the widgets that answer to it (KeyShortcut), topmost first: taken by the first
  // that is active, not covered at its centre and takes a press. False when none takes it.
  bool PressKey(Key key);

 private:
  GameObject* WidgetAt(Vec2 screenPoint) const;
  GameObject* NearbyTarget(Vec2 screenPoint, const GameObject* caught) const;
  ScrollRect* ScrollViewAt(Vec2 screenPoint) const;
  void StartDragging(Vec2 screenPoint);

  Scene* _scene;
  Vec2 _screenSize{1080.f, 1920.f};
  float _pixelsPerPoint = 1.f;
  float _slop = 10.f;
  float _minimumTarget = 0.f;

  bool _down = false;
  bool _dragging = false;
  bool _held = false;  // a slider or scrollbar took the press and follows the finger
  Vec2 _landed{0.f};
  Vec2 _last{0.f};
  Ref<GameObject> _widget;
  Ref<ScrollRect> _view;
  bool _viewMoved = false;
};

}  // namespace engine
