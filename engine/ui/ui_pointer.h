#pragma once
// Presses and clicks for the widgets of one scene: scene.Get<UiPointer>(). The window maps its
// mouse and touch input here; tests and the autoplay bot click widgets by object or name.
#include <string>

#include "engine/core/callback.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;
class Scene;

class UiPointer {
 public:
  explicit UiPointer(Scene& scene) : _scene(&scene) {}

  // The window size in pixels; 1080 × 1920 until told.
  Vec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(Vec2 size) { _screenSize = size; }

  // A press at a point in screen pixels (top-left origin, y down). The topmost element there
  // that catches presses (drawn last: later canvas sort order, then later in sibling order) —
  // a widget, or an image or label with RaycastTarget — passes the press to the nearest widget
  // (Button, Toggle, Slider, Scrollbar) at or above it. Returns false when nothing is hit, when
  // no widget takes it, or when that widget is not interactable; a non-interactable widget
  // still blocks what lies beneath it.
  bool Press(Vec2 screenPoint);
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

 private:
  Scene* _scene;
  Vec2 _screenSize{1080.f, 1920.f};
};

}  // namespace engine
