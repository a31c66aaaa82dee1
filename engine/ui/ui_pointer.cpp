/*
 * Turns pointer positions into widget presses and scroll drags. Down finds the widget and the
 * scroll view under the point and remembers both; Move then feeds a held slider or scrollbar, or
 * drags the view once the slop is passed; Up delivers the press if neither happened, and clears
 * the gesture. Hit tests walk the canvases in drawing order and keep the last match, so what is
 * drawn on top wins. Click and ClickByName skip the hit test and go straight to Deliver, the one
 * place where widgets are pressed.
 */
#include "engine/ui/ui_pointer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

// A disabled component counts as missing, so callers fall through to whatever else the object
// carries.
template <class T>
T* EnabledComponent(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

bool IsWidget(const GameObject& o) {
  return EnabledComponent<Button>(o) || EnabledComponent<Toggle>(o) ||
         EnabledComponent<Slider>(o) || EnabledComponent<Scrollbar>(o);
}

bool CatchesPresses(const GameObject& o) {
  if (IsWidget(o)) return true;
  const Image* image = EnabledComponent<Image>(o);
  const Text* text = EnabledComponent<Text>(o);
  return (image && image->RaycastTarget()) || (text && text->RaycastTarget());
}

// Visits the active objects of every screen-space canvas in drawing order.
template <class Visit>
void VisitDrawOrder(const Scene& scene, Visit&& visit) {
  // The lambda receives itself as `self` in order to recurse. An inactive or destroyed object ends
  // the walk for its whole subtree.
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    visit(o);
    for (Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject());
  };
  for (Canvas* canvas : ScreenCanvases(scene)) walk(walk, canvas->GetGameObject());
}

bool Contains(const GameObject& o, Vec2 point, Vec2 screenSize) {
  const RectTransform* rect = o.GetComponent<RectTransform>();
  return rect && rect->ScreenRect(screenSize).Contains(point);
}

// Lets a label or image inside a button stand for the button: the search starts at the object
// itself and climbs to the root.
GameObject* WidgetAtOrAbove(GameObject& o) {
  for (Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (IsWidget(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

// Hands a press to the widget on `o`, at `point` for sliders and scrollbars (which a click
// without a point cannot move); false when the widget refuses it.
bool Deliver(GameObject& o, const Vec2* point, Vec2 screenSize) {
  // The first enabled kind decides: a greyed-out button refuses the press even if the object also
  // carries a toggle.
  if (Button* b = EnabledComponent<Button>(o)) {
    if (!b->Interactable()) return false;
    b->Press();
    return true;
  }
  if (Toggle* t = EnabledComponent<Toggle>(o)) {
    if (!t->Interactable()) return false;
    t->Press();
    return true;
  }
  const RectTransform* rect = o.GetComponent<RectTransform>();
  if (!point || !rect) return false;
  const Rect screenRect = rect->ScreenRect(screenSize);
  if (Slider* s = EnabledComponent<Slider>(o)) {
    if (!s->Interactable()) return false;
    s->PressAt(screenRect, *point);
    return true;
  }
  Scrollbar* bar = EnabledComponent<Scrollbar>(o);
  if (!bar || !bar->Interactable()) return false;
  bar->PressAt(screenRect, *point);
  return true;
}

// Answers by exclusion, so it means "slider or scrollbar" only for an object that has already
// passed IsWidget.
bool IsHeld(const GameObject& o) { return !EnabledComponent<Button>(o) && !EnabledComponent<Toggle>(o); }

}  // namespace

GameObject* UiPointer::TopmostAt(Vec2 screenPoint) const {
  GameObject* top = nullptr;
  // A scroll view draws only what lies inside it, so only that can be pressed.
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const bool inside = Contains(o, screenPoint, _screenSize);
    if (inside && CatchesPresses(o)) top = &o;
    // Other parents do not clip: their children are tested even when the point lies outside the
    // parent's rectangle.
    if (!inside && EnabledComponent<ScrollRect>(o)) return;
    for (Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject());
  };
  for (Canvas* canvas : ScreenCanvases(*_scene)) walk(walk, canvas->GetGameObject());
  return top;
}

Rect UiPointer::HitRect(const GameObject& o) const {
  const RectTransform* rect = o.GetComponent<RectTransform>();
  if (!rect) return {};
  Rect r = rect->ScreenRect(_screenSize);
  if (!EnabledComponent<Button>(o) && !EnabledComponent<Toggle>(o)) return r;
  // The centre is taken before growing so the rectangle spreads evenly. With a minimum of 60, one
  // 40 wide at x 200 has its centre at 220 and becomes 60 wide at x 190; a side already longer
  // than 60 keeps its length.
  const Vec2 centre = r.Center();
  r.width = std::max(r.width, _minimumTarget);
  r.height = std::max(r.height, _minimumTarget);
  r.x = centre.x - r.width * 0.5f;
  r.y = centre.y - r.height * 0.5f;
  return r;
}

GameObject* UiPointer::WidgetAt(Vec2 screenPoint) const {
  GameObject* hit = TopmostAt(screenPoint);
  GameObject* widget = hit ? WidgetAtOrAbove(*hit) : nullptr;
  // A direct hit always beats a grown neighbour; the wider search runs only when no widget was
  // found and a minimum is set.
  if (widget || _minimumTarget <= 0.f) return widget;
  return NearbyTarget(screenPoint, hit);
}

// Only what is drawn after the object that caught the press (a panel's plate, say) can be
// reached, so a popup's veil still keeps presses off the widgets beneath it.
GameObject* UiPointer::NearbyTarget(Vec2 screenPoint, const GameObject* caught) const {
  GameObject* best = nullptr;
  float bestDistance = 0.f;
  // With nothing caught there is nothing in the way, so the whole walk counts.
  bool after = caught == nullptr;
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (&o == caught) after = true;
    if (EnabledComponent<ScrollRect>(o) && !Contains(o, screenPoint, _screenSize)) return;
    if (after && (EnabledComponent<Button>(o) || EnabledComponent<Toggle>(o))) {
      const Rect r = HitRect(o);
      const float distance = glm::length(r.Center() - screenPoint);
      // The strict comparison keeps the earlier drawn of two equally near targets.
      if (r.Contains(screenPoint) && (!best || distance < bestDistance)) {
        best = &o;
        bestDistance = distance;
      }
    }
    for (Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject());
  };
  for (Canvas* canvas : ScreenCanvases(*_scene)) walk(walk, canvas->GetGameObject());
  return best;
}

ScrollRect* UiPointer::ScrollViewAt(Vec2 screenPoint) const {
  ScrollRect* view = nullptr;
  VisitDrawOrder(*_scene, [&](GameObject& o) {
    ScrollRect* s = EnabledComponent<ScrollRect>(o);
    // Later visits overwrite earlier ones, so of two nested views under the point the inner one is
    // kept.
    if (s && Contains(o, screenPoint, _screenSize)) view = s;
  });
  return view;
}

void UiPointer::Down(Vec2 screenPoint) {
  // A second Down without an Up drops the first gesture, so a view being dragged still gets its
  // EndDrag.
  if (_down) Cancel();
  _down = true;
  _dragging = _held = _viewMoved = false;
  _landed = _last = screenPoint;
  GameObject* widget = WidgetAt(screenPoint);
  _widget = widget;
  _view = ScrollViewAt(screenPoint);
  if (ScrollRect* view = _view.Get()) view->StopGliding();
  // If the slider or scrollbar refuses, _held stays false: the finger can still drag the view, and
  // a lift without a drag tries the widget again.
  if (widget && IsHeld(*widget)) _held = Deliver(*widget, &screenPoint, _screenSize);
}

void UiPointer::StartDragging(Vec2 screenPoint) {
  // Must be set before the call to Move below, which would otherwise see a point past the slop and
  // start dragging again.
  _dragging = true;
  if (ScrollRect* view = _view.Get()) view->BeginDrag();
  // The content catches up with the finger from where it landed, not from the slop's edge.
  _last = _landed;
  // With a slop of 10, a finger that landed at y 500 and is now at y 488 drags by 12 pixels here,
  // not 2.
  Move(screenPoint);
}

void UiPointer::Move(Vec2 screenPoint) {
  if (!_down) return;
  if (_held) {
    // No hit test is made, so a held widget keeps following after the finger leaves its rectangle.
    if (GameObject* widget = _widget.Get()) Deliver(*widget, &screenPoint, _screenSize);
    return;
  }
  if (!_dragging) {
    if (glm::length(screenPoint - _landed) > _slop) StartDragging(screenPoint);
    return;
  }
  ScrollRect* view = _view.Get();
  const RectTransform* rect = view ? view->GetComponent<RectTransform>() : nullptr;
  if (rect) {
    const float screenHeight = rect->ScreenRect(_screenSize).height;
    // A view 400 canvas units tall shown over 200 pixels gives 2 units per pixel, so 12 pixels up
    // drags by 24 units. A view without height gives 0 and does not move.
    const float unitsPerPixel = screenHeight > 0.f ? rect->CanvasRect(_screenSize).height / screenHeight : 0.f;
    // A finger moving up pulls the content up, towards its bottom.
    const float units = (_last.y - screenPoint.y) * unitsPerPixel;
    // DragBy stands first because the other order would stop calling it once _viewMoved is true.
    if (units != 0.f) _viewMoved = view->DragBy(units) || _viewMoved;
  }
  _last = screenPoint;
}

bool UiPointer::Up(Vec2 screenPoint) {
  if (!_down) return false;
  // The lifting point counts as a move first: a held slider gets its final position, and a lift
  // beyond the slop becomes a drag instead of a press.
  Move(screenPoint);
  bool took = _held;
  if (!_held && !_dragging) {
    GameObject* widget = _widget.Get();
    // Looked up again because the widget may have been covered, moved or deactivated since the
    // finger landed.
    if (widget && widget == WidgetAt(screenPoint) && !widget->IsDestroyed() && widget->ActiveInHierarchy()) {
      took = Deliver(*widget, &screenPoint, _screenSize);
      OnWidgetPressed.Raise(*widget, took);
    }
  }
  if (ScrollRect* view = _view.Get(); view && _dragging) view->EndDrag();
  // Cleared after the press is delivered, so during its handlers IsDown() is still true.
  _down = _dragging = _held = false;
  _widget = nullptr;
  _view = nullptr;
  return took;
}

void UiPointer::Cancel() {
  if (ScrollRect* view = _view.Get(); view && _dragging) view->EndDrag();
  _down = _dragging = _held = false;
  _widget = nullptr;
  _view = nullptr;
}

bool UiPointer::Press(Vec2 screenPoint) {
  Down(screenPoint);
  return Up(screenPoint);
}

bool UiPointer::Drag(Vec2 from, Vec2 to, int steps) {
  Down(from);
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  const bool moved = _viewMoved;
  // Fetched before Up, which clears _view and ends the drag; the glide is stopped afterwards.
  ScrollRect* view = _view.Get();
  Up(to);
  if (view) view->StopGliding();
  return moved;
}

bool UiPointer::Click(GameObject& widgetObject) {
  if (widgetObject.IsDestroyed() || !widgetObject.ActiveInHierarchy()) return false;
  // Nothing checks whether the object is covered. Without a point a slider or scrollbar refuses,
  // and listeners are told so.
  const bool taken = Deliver(widgetObject, nullptr, _screenSize);
  if (IsWidget(widgetObject)) OnWidgetPressed.Raise(widgetObject, taken);
  return taken;
}

bool UiPointer::ClickByName(const std::string& name) {
  for (const auto& o : _scene->Objects()) {
    if (o->Name() != name || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    // Objects of that name without a button or toggle are passed over, but the first that has one
    // decides, even if it refuses.
    if (EnabledComponent<Button>(*o) || EnabledComponent<Toggle>(*o)) return Click(*o);
  }
  return false;
}

bool UiPointer::Scroll(Vec2 screenPoint, float canvasUnits) {
  ScrollRect* view = ScrollViewAt(screenPoint);
  if (!view) return false;
  // The result says only that a view was under the point, not that its content moved.
  view->ScrollBy(canvasUnits);
  return true;
}

}  // namespace engine
