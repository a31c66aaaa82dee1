#pragma once
// One round of shopping through a set of lists, as a careful person does it: look through every
// list (scrolling each to its end), take the best offer the plan ranks first that the money
// covers, go back to it, tap it, and count it bought only when the screen shows a change.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/screen.h"

namespace engine {
class Scene;
}

namespace autoplay {

// Where an offer was seen: a panel and tab the owner numbers, and the scroll of its list.
struct Place {
  int panel = 0;
  int tab = 0;
  float scroll = 1.f;  // 1 top, 0 bottom
  bool SameList(const Place& other) const { return panel == other.panel && tab == other.tab; }
};

struct Offer {
  std::string item;    // as purchases are logged: "upgrade:Damage", "skill:Shield", ...
  std::string widget;  // the button to tap
  float price = -1.f;  // -1 while no price was seen
  bool interactable = false;
  Place place;
};

class Shopper {
 public:
  struct Hooks {
    // Taps towards the list of `place` (opening its panel or tab); true once the screen shows it.
    std::function<bool(engine::Scene&, const Screen&, const Place&)> goTo;
    // The offers that list shows now, and its scrollbar (null when it has none).
    std::function<std::vector<Offer>(const Screen&, const Place&)> read;
    std::function<const SeenWidget*(const Screen&, const Place&)> scrollbar;
    std::function<float(const Screen&)> money;
    // The offer to buy next, or null when none is wanted and affordable.
    std::function<const Offer*(const std::vector<const Offer*>&, float money)> pick;
    std::function<bool(engine::Scene&, const SeenWidget&, const std::string& what)> tap;
    std::function<void(const std::string& item)> bought;
    std::function<void(const std::string& what)> note;  // refusals, for the log
  };

  Shopper(Hooks hooks, std::vector<Place> lists);

  // One step on a still screen: true while the round goes on (it tapped or has more to do),
  // false once nothing wanted is affordable.
  bool Step(engine::Scene& scene, const Screen& screen);
  const std::vector<Offer>& Offers() const { return _offers; }
  // The item whose tap is waiting to show on screen; empty when none is.
  std::string Verifying() const { return _stage == Stage::Verify ? _target.item : ""; }

 private:
  enum class Stage { Survey, Choose, Act, Verify };

  bool Survey(engine::Scene& scene, const Screen& screen);
  bool Choose(const Screen& screen);
  bool Act(engine::Scene& scene, const Screen& screen);
  void Verify(const Screen& screen);
  // True once the list of `place` shows, scrolled to it; else it has tapped towards it.
  bool Reach(engine::Scene& scene, const Screen& screen, const Place& place);
  void Refuse(const std::string& why);

  Hooks _hooks;
  Stage _stage = Stage::Survey;
  std::vector<Place> _toSurvey;
  std::vector<Offer> _offers;
  std::set<std::string> _refused;  // items whose tap changed nothing, until something is bought
  Offer _target;
  float _moneyBefore = 0.f;
  std::string _textBefore;
};

}  // namespace autoplay
