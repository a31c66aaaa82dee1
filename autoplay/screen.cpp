#include "autoplay/screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"

namespace autoplay {

namespace {

using engine::GameObject;

template <class T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

bool IsPressable(const GameObject& o) { return Enabled<engine::Button>(o) || Enabled<engine::Toggle>(o); }

// The nearest button or toggle at or above `o`.
const GameObject* PressableAtOrAbove(const GameObject* o) {
  for (; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
    if (IsPressable(*o)) return o;
  return nullptr;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// Inside the screen and inside every scrolling list that holds it: what clipping leaves visible.
bool Visible(const GameObject& o, engine::Vec2 point, engine::Vec2 screen) {
  if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return false;
  for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) {
    const GameObject& up = t->GetGameObject();
    const engine::RectTransform* rect = up.GetComponent<engine::RectTransform>();
    if (Enabled<engine::ScrollRect>(up) && rect && !rect->ScreenRect(screen).Contains(point)) return false;
  }
  return true;
}

std::string TextsIn(const GameObject& widget) {
  std::string text;
  for (const engine::Text* label : widget.GetComponentsInChildren<engine::Text>()) {
    if (!label->Enabled() || label->GetText().empty()) continue;
    if (!text.empty()) text += " | ";
    text += label->GetText();
  }
  return text;
}

template <class Visit>
void VisitScreen(engine::Scene& scene, Visit&& visit) {
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    visit(o);
    for (engine::Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject());
  };
  for (engine::Canvas* canvas : engine::ScreenCanvases(scene)) walk(walk, canvas->GetGameObject());
}

}  // namespace

Screen Screen::Read(engine::Scene& scene) {
  Screen screen;
  engine::UiPointer& pointer = scene.Get<engine::UiPointer>();
  const engine::Vec2 size = pointer.ScreenSize();
  VisitScreen(scene, [&](GameObject& o) {
    const engine::RectTransform* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vec2 centre = rect->ScreenRect(size).Center();
    if (IsPressable(o)) {
      if (!Visible(o, centre, size)) return;
      // Reachable: a press at its centre ends at this widget, not one covering it.
      if (PressableAtOrAbove(pointer.TopmostAt(centre)) != &o) return;
      SeenWidget w{o.Name(), TextsIn(o), PathOf(o), centre, false, false, false};
      if (const auto* b = Enabled<engine::Button>(o)) w.interactable = b->Interactable();
      if (const auto* t = Enabled<engine::Toggle>(o)) w.interactable = t->Interactable(), w.isToggle = true, w.isOn = t->IsOn();
      screen._widgets.push_back(std::move(w));
    } else if (const engine::Text* label = Enabled<engine::Text>(o); label && !label->GetText().empty()) {
      if (Visible(o, centre, size) && label->Alpha() > 0.f) screen._labels.push_back({o.Name(), label->GetText(), PathOf(o)});
    }
  });
  return screen;
}

const SeenWidget* Screen::Find(std::string_view name) const {
  for (const SeenWidget& w : _widgets)
    if (w.name == name) return &w;
  return nullptr;
}

std::vector<const SeenWidget*> Screen::Within(std::string_view part) const {
  std::vector<const SeenWidget*> found;
  for (const SeenWidget& w : _widgets)
    if (w.path.find(part) != std::string::npos) found.push_back(&w);
  return found;
}

std::string Screen::LabelText(std::string_view name) const {
  for (const SeenLabel& l : _labels)
    if (l.name == name) return l.text;
  return "";
}

bool Tap(engine::Scene& scene, const SeenWidget& widget) { return scene.Get<engine::UiPointer>().Press(widget.centre); }

bool ScrollLists(engine::Scene& scene, float units) {
  engine::UiPointer& pointer = scene.Get<engine::UiPointer>();
  bool moved = false;
  VisitScreen(scene, [&](GameObject& o) {
    const engine::RectTransform* rect = o.GetComponent<engine::RectTransform>();
    if (Enabled<engine::ScrollRect>(o) && rect && o.ActiveInHierarchy())
      moved = pointer.Scroll(rect->ScreenRect(pointer.ScreenSize()).Center(), units) || moved;
  });
  return moved;
}

}  // namespace autoplay
