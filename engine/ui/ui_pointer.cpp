#include "engine/ui/ui_pointer.h"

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

GameObject* WidgetAtOrAbove(GameObject& o) {
  for (Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (IsWidget(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

// Hands a press to the widget on `o`, at `point` for sliders and scrollbars (which a click
// without a point cannot move); false when the widget refuses it.
bool Deliver(GameObject& o, const Vec2* point, Vec2 screenSize) {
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

}  // namespace

GameObject* UiPointer::TopmostAt(Vec2 screenPoint) const {
  GameObject* top = nullptr;
  // A scroll view draws only what lies inside it, so only that can be pressed.
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const bool inside = Contains(o, screenPoint, _screenSize);
    if (inside && CatchesPresses(o)) top = &o;
    if (!inside && EnabledComponent<ScrollRect>(o)) return;
    for (Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject());
  };
  for (Canvas* canvas : ScreenCanvases(*_scene)) walk(walk, canvas->GetGameObject());
  return top;
}

bool UiPointer::Press(Vec2 screenPoint) {
  GameObject* hit = TopmostAt(screenPoint);
  GameObject* widget = hit ? WidgetAtOrAbove(*hit) : nullptr;
  if (!widget) return false;
  const bool taken = Deliver(*widget, &screenPoint, _screenSize);
  OnWidgetPressed.Raise(*widget, taken);
  return taken;
}

bool UiPointer::Click(GameObject& widgetObject) {
  if (widgetObject.IsDestroyed() || !widgetObject.ActiveInHierarchy()) return false;
  const bool taken = Deliver(widgetObject, nullptr, _screenSize);
  if (IsWidget(widgetObject)) OnWidgetPressed.Raise(widgetObject, taken);
  return taken;
}

bool UiPointer::ClickByName(const std::string& name) {
  for (const auto& o : _scene->Objects()) {
    if (o->Name() != name || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    if (EnabledComponent<Button>(*o) || EnabledComponent<Toggle>(*o)) return Click(*o);
  }
  return false;
}

bool UiPointer::Scroll(Vec2 screenPoint, float canvasUnits) {
  ScrollRect* view = nullptr;
  VisitDrawOrder(*_scene, [&](GameObject& o) {
    ScrollRect* s = EnabledComponent<ScrollRect>(o);
    if (s && Contains(o, screenPoint, _screenSize)) view = s;
  });
  if (!view) return false;
  view->ScrollBy(canvasUnits);
  return true;
}

}  // namespace engine
