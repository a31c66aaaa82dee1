#pragma once
// What a player sees of a scene's interface: the buttons and toggles a finger can reach, each
// with its name and the text written on it, and the labels on screen. Reading it touches nothing;
// tapping presses through the scene's UiPointer at the widget's centre, as a finger would, so a
// widget covered by another, or greyed out, is refused there as it would be for a person.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace autoplay {

struct SeenWidget {
  std::string name;        // the widget object's name
  std::string text;        // the labels on it, joined by " | "
  std::string path;        // names of its ancestors and itself, "/"-separated
  engine::Vec2 centre;     // screen pixels
  bool interactable = false;
  bool isToggle = false;
  bool isOn = false;       // toggles only
  engine::Rect rect;       // screen pixels, y down
  // A scrollbar: where its handle sits (1 top, 0 bottom) and the share of the track it covers,
  // as a finger sees them.
  bool isScrollbar = false;
  float scrollValue = 0.f;
  float scrollSize = 1.f;
};

struct SeenLabel {
  std::string name;
  std::string text;
  std::string path;
};

class Screen {
 public:
  // Reads the active scene at the pointer's screen size.
  static Screen Read(engine::Scene& scene);

  const std::vector<SeenWidget>& Widgets() const { return _widgets; }
  const std::vector<SeenLabel>& Labels() const { return _labels; }

  // The first reachable widget of that name; null when none is on screen.
  const SeenWidget* Find(std::string_view name) const;
  // Reachable widgets whose path contains `part` (e.g. a panel's name), in drawing order.
  std::vector<const SeenWidget*> Within(std::string_view part) const;
  // The text of the first label of that name on screen; empty when none.
  std::string LabelText(std::string_view name) const;
  // The text of the first label whose path ends with `pathEnd` (e.g. "CoinsPlate/Value").
  std::string LabelAt(std::string_view pathEnd) const;
  bool Shows(std::string_view widgetName) const { return Find(widgetName) != nullptr; }
  // True when every widget stands where it stood in `before`: nothing slides or scrolls.
  bool StillSince(const Screen& before) const;

 private:
  std::vector<SeenWidget> _widgets;
  std::vector<SeenLabel> _labels;
};

// The number in a label such as "x1.5" or "WAVE 12" (either decimal mark); -1 when there is none.
float NumberIn(const std::string& text);

// Presses the screen at the widget's centre. True when a widget took the press.
bool Tap(engine::Scene& scene, const SeenWidget& widget);

// Moves a list by its scrollbar until the handle sits at `value` (1 top, 0 bottom), as a finger
// would; true when the bar took it. The one way the player scrolls.
bool ScrollTo(engine::Scene& scene, const SeenWidget& scrollbar, float value);

// The widgets that a list scrolled out of view hides: scrolls every list on screen by `units`
// (positive: further down). True when any list moved.
bool ScrollLists(engine::Scene& scene, float units);

}  // namespace autoplay
