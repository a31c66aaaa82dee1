/*
 * Works out what can be seen and pressed on a scene's screen canvases, and sends presses and
 * scrolls through the scene's UiPointer. PlaceScreen walks the canvases and lists the active
 * elements in drawing order with their screen rectangles and clips; Screen::Read searches that
 * list backwards to learn what a press at each centre would reach, and keeps the reachable widgets
 * and visible labels. A Screen is a snapshot: after a tap or scroll it still shows the old state,
 * so read a new one before looking for the effect. Find, Within and the label lookups work on the
 * snapshot alone.
 */
#include "autoplay/screen.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"

namespace autoplay {

namespace {

using engine::GameObject;

// Null both when the component is missing and when it is switched off, so callers need one test.
template <class T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

bool IsPressable(const GameObject& o) { return Enabled<engine::Button>(o) || Enabled<engine::Toggle>(o); }

// Interactable is not asked: a greyed-out button still stops a press from reaching what lies under
// it.
bool CatchesPresses(const GameObject& o) {
  if (IsPressable(o) || Enabled<engine::Slider>(o) || Enabled<engine::Scrollbar>(o)) return true;
  const engine::Image* image = Enabled<engine::Image>(o);
  const engine::Text* text = Enabled<engine::Text>(o);
  return (image && image->RaycastTarget()) || (text && text->RaycastTarget());
}

// The nearest button or toggle at or above `o`.
const GameObject* PressableAtOrAbove(const GameObject* o) {
  // A press on a button often lands on its label or icon, so the search climbs through the parents
  // until a button or toggle is found, or the root is passed.
  for (; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
    if (IsPressable(*o)) return o;
  return nullptr;
}

// Labels switched off or empty add no separator: "Damage", "" and "50" give "Damage | 50".
std::string TextsIn(const GameObject& widget) {
  std::string text;
  for (const engine::Text* label : widget.GetComponentsInChildren<engine::Text>()) {
    if (!label->Enabled() || label->GetText().empty()) continue;
    if (!text.empty()) text += " | ";
    text += label->GetText();
  }
  return text;
}

// One element of the screen as the pointer sees it, in drawing order: its rectangle in screen
// pixels and the scroll views around it, which clip what a press can reach.
struct Placed {
  GameObject* object;
  engine::Rect rect;
  std::vector<engine::Rect> clips;
  std::string path;
  bool catches;
};

// With no clips the answer is true: an element outside any scroll view is not cut.
bool InsideAll(const std::vector<engine::Rect>& clips, engine::Vec2 p) {
  for (const engine::Rect& c : clips)
    if (!c.Contains(p)) return false;
  return true;
}

// Every active element of the screen-space canvases, each rectangle placed in its parent's once.
std::vector<Placed> PlaceScreen(engine::Scene& scene, engine::Vec2 size) {
  std::vector<Placed> placed;
  for (engine::Canvas* canvas : engine::ScreenCanvases(scene)) {
    const engine::Vec2 canvasSize = canvas->CanvasSize(size);
    const float scale = canvas->ScaleFactor(size);
    // Canvas y runs up from the bottom, screen y down from the top, so the rectangle's upper edge
    // becomes its screen y. At scale 2 on a screen 1000 high, y 100 and height 50 give 1000 - 150
    // * 2 = 700, with height 100.
    auto toScreen = [&](const engine::Rect& r) {
      return engine::Rect{r.x * scale, size.y - (r.y + r.height) * scale, r.width * scale, r.height * scale};
    };
    std::vector<engine::Rect> clips;
    // A lambda cannot name itself, so it is passed in as `self`. Each element is added before its
    // children, which puts what is drawn later further back in the list; Read depends on that
    // order.
    auto walk = [&](auto& self, GameObject& o, const engine::Rect& parent, const std::string& parentPath) -> void {
      // Returning here drops the children too: nothing under an inactive object is on screen.
      if (!o.ActiveSelf() || o.IsDestroyed()) return;
      const engine::RectTransform* rt = o.GetComponent<engine::RectTransform>();
      // The canvas object fills the whole canvas and is not placed again. An object without a
      // RectTransform hands its parent's rectangle on to its children and catches no presses
      // itself.
      const engine::Rect rect = rt && &o != &canvas->GetGameObject() ? rt->PlaceIn(parent) : parent;
      const std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
      placed.push_back({&o, toScreen(rect), clips, path, rt && CatchesPresses(o)});
      const bool clipsChildren = Enabled<engine::ScrollRect>(o) && rt;
      // Pushed after the view's own entry, so a scroll view clips its children but not itself. The
      // pop after the children keeps the clip from reaching its siblings.
      if (clipsChildren) clips.push_back(toScreen(rect));
      for (engine::Transform* child : o.GetTransform().Children()) self(self, child->GetGameObject(), rect, path);
      if (clipsChildren) clips.pop_back();
    };
    std::string above;
    // The names above the canvas go in front, so a path starts at the scene's root object even
    // when the canvas is nested.
    for (const engine::Transform* t = canvas->GetTransform().Parent(); t; t = t->Parent())
      above = above.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + above;
    walk(walk, canvas->GetGameObject(), {0.f, 0.f, canvasSize.x, canvasSize.y}, above);
  }
  return placed;
}

}  // namespace

Screen Screen::Read(engine::Scene& scene) {
  Screen screen;
  const engine::Vec2 size = scene.Get<engine::UiPointer>().ScreenSize();
  const std::vector<Placed> placed = PlaceScreen(scene, size);
  auto onScreen = [&](engine::Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y; };
  // What a press at `p` reaches: the last element drawn there that catches presses.
  auto topmostAt = [&](engine::Vec2 p) -> const GameObject* {
    // Backwards, because the last element drawn lies on top. A row scrolled out of its view still
    // has a rectangle, so the clips are tested as well.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
      if (it->catches && it->rect.Contains(p) && InsideAll(it->clips, p)) return it->object;
    return nullptr;
  };
  for (const Placed& e : placed) {
    const GameObject& o = *e.object;
    const engine::Vec2 centre = e.rect.Center();
    // The centre decides, as that is where Tap presses: a button half scrolled away is left out
    // once its centre is clipped.
    if (!onScreen(centre) || !InsideAll(e.clips, centre)) continue;
    if (const auto* bar = Enabled<engine::Scrollbar>(o)) {
      // No climbing to parents here: the bar itself must be the topmost catcher at its centre.
      if (topmostAt(centre) != &o) continue;
      // The values follow the order of SeenWidget's fields, so a field added or moved there must
      // be matched here and in the button case below.
      SeenWidget w{o.Name(), "", e.path, centre, bar->Interactable(), false, false, e.rect};
      w.isScrollbar = true, w.scrollValue = bar->Value(), w.scrollSize = bar->Size();
      screen._widgets.push_back(std::move(w));
    } else if (IsPressable(o)) {
      if (PressableAtOrAbove(topmostAt(centre)) != &o) continue;  // covered by something else
      SeenWidget w{o.Name(), TextsIn(o), e.path, centre, false, false, false, e.rect};
      if (const auto* b = Enabled<engine::Button>(o)) w.interactable = b->Interactable();
      if (const auto* t = Enabled<engine::Toggle>(o)) w.interactable = t->Interactable(), w.isToggle = true, w.isOn = t->IsOn();
      screen._widgets.push_back(std::move(w));
    } else if (const engine::Text* label = Enabled<engine::Text>(o);
               label && !label->GetText().empty() && label->Alpha() > 0.f) {
      // Labels are not tested for cover: one lying behind a panel is still listed if its centre is
      // on screen and unclipped.
      screen._labels.push_back({o.Name(), label->GetText(), e.path});
    }
  }
  return screen;
}

// The pointer goes into this Screen's own list and is good only while that Screen lives unchanged.
// The same holds for Within.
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

// The length test keeps the unsigned subtraction from wrapping. "HUD/CoinsPlate/Value" is found by
// "CoinsPlate/Value"; the first match in drawing order wins.
std::string Screen::LabelAt(std::string_view pathEnd) const {
  for (const SeenLabel& l : _labels)
    if (l.path.size() >= pathEnd.size() && l.path.compare(l.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
      return l.text;
  return "";
}

// A minus sign is skipped like any other character before the first digit, so a number found is
// never negative and -1 can only mean none.
float NumberIn(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return -1.f;
  // `scale` is 0 until a decimal mark is met, then the worth of the next digit. "x1.5" gives 1,
  // then scale 0.1, then 1 + 5 * 0.1 = 1.5. A second mark ends the number.
  float value = 0.f, scale = 0.f;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (scale == 0.f) {
        value = value * 10.f + static_cast<float>(c - '0');
      } else {
        value += static_cast<float>(c - '0') * scale;
        scale /= 10.f;
      }
    } else if ((c == '.' || c == ',') && scale == 0.f) {
      scale = 0.1f;
    } else {
      break;
    }
  }
  return value;
}

// Widgets are compared by position in the list, so one that appears, leaves or changes place in
// the order counts as movement. Texts and greyed-out states are not compared.
bool Screen::StillSince(const Screen& before) const {
  if (before._widgets.size() != _widgets.size()) return false;
  for (std::size_t i = 0; i < _widgets.size(); ++i) {
    const SeenWidget &a = _widgets[i], &b = before._widgets[i];
    if (a.name != b.name || a.centre != b.centre || a.scrollValue != b.scrollValue) return false;
  }
  return true;
}

bool ScrollTo(engine::Scene& scene, const SeenWidget& scrollbar, float value) {
  // A press on the track puts the handle there; a point just inside the track's ends.
  const engine::Rect& r = scrollbar.rect;
  // Value 1 is the top, where y is smallest, hence 1 - value. On a track from 100 to 300, 0.25
  // gives 250, and 1 gives 100, moved to 101. The track must be at least 2 pixels high, or clamp's
  // bounds cross.
  const float y = std::clamp(r.y + r.height * (1.f - value), r.y + 1.f, r.y + r.height - 1.f);
  return scene.Get<engine::UiPointer>().Press({r.x + r.width * 0.5f, y});
}

bool Tap(engine::Scene& scene, const SeenWidget& widget) { return scene.Get<engine::UiPointer>().Press(widget.centre); }

bool ScrollLists(engine::Scene& scene, float units) {
  engine::UiPointer& pointer = scene.Get<engine::UiPointer>();
  bool moved = false;
  // Scroll stands before `|| moved` so that it runs for every list; the other way round, the first
  // list that moved would stop the rest from being scrolled.
  for (const Placed& e : PlaceScreen(scene, pointer.ScreenSize()))
    if (Enabled<engine::ScrollRect>(*e.object)) moved = pointer.Scroll(e.rect.Center(), units) || moved;
  return moved;
}

}  // namespace autoplay
