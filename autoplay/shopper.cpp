#include "autoplay/shopper.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

namespace {

// Handles within this of their goal are there: a press lands a pixel inside the track's ends.
constexpr float kScrollSlack = 0.02f;

bool Near(float a, float b) { return std::fabs(a - b) <= kScrollSlack; }

// The scroll one screenful further down, a little overlapping so no row falls between two looks.
float NextScroll(const SeenWidget& bar) {
  if (bar.scrollSize >= 1.f) return 0.f;
  const float step = std::max(0.05f, 0.8f * bar.scrollSize / (1.f - bar.scrollSize));
  return std::max(0.f, bar.scrollValue - step);
}

}  // namespace

Shopper::Shopper(Hooks hooks, std::vector<Place> lists) : _hooks(std::move(hooks)), _toSurvey(std::move(lists)) {}

bool Shopper::Step(engine::Scene& scene, const Screen& screen) {
  switch (_stage) {
    case Stage::Survey:
      if (Survey(scene, screen)) return true;
      _stage = Stage::Choose;
      [[fallthrough]];
    case Stage::Choose:
      if (!Choose(screen)) return false;
      _stage = Stage::Act;
      [[fallthrough]];
    case Stage::Act:
      Act(scene, screen);
      return true;
    case Stage::Verify:
      Verify(screen);
      return true;
  }
  return false;
}

bool Shopper::Reach(engine::Scene& scene, const Screen& screen, const Place& place) {
  if (!_hooks.goTo(scene, screen, place)) return false;
  const SeenWidget* bar = _hooks.scrollbar(screen, place);
  if (!bar || Near(bar->scrollValue, place.scroll) || (place.scroll >= 1.f && bar->scrollSize >= 1.f)) return true;
  ScrollTo(scene, *bar, place.scroll);
  return false;
}

// Reads one screenful of the first list still to look through; true while any is left.
bool Shopper::Survey(engine::Scene& scene, const Screen& screen) {
  if (_toSurvey.empty()) return false;
  const Place place = _toSurvey.front();
  if (!Reach(scene, screen, place)) return true;
  _toSurvey.erase(_toSurvey.begin());
  // A list is read from its top down; what it offered before is gone from it.
  if (place.scroll >= 1.f)
    std::erase_if(_offers, [&](const Offer& o) { return o.place.SameList(place); });
  for (Offer& seen : _hooks.read(screen, place)) {
    auto known = std::find_if(_offers.begin(), _offers.end(), [&](const Offer& o) { return o.item == seen.item; });
    seen.place = place;
    if (known == _offers.end()) _offers.push_back(std::move(seen));
    else if (known->price < 0.f && seen.price >= 0.f) *known = std::move(seen);  // its price was out of view
  }
  const SeenWidget* bar = _hooks.scrollbar(screen, place);
  if (bar && bar->scrollSize < 1.f && bar->scrollValue > kScrollSlack) {
    Place further = place;
    further.scroll = NextScroll(*bar);
    _toSurvey.insert(_toSurvey.begin(), further);
  }
  return true;
}

bool Shopper::Choose(const Screen& screen) {
  std::vector<const Offer*> open;
  for (const Offer& o : _offers)
    if (!_refused.count(o.item)) open.push_back(&o);
  const Offer* best = _hooks.pick(open, _hooks.money(screen));
  if (!best) return false;
  _target = *best;
  return true;
}

void Shopper::Refuse(const std::string& why) {
  _refused.insert(_target.item);
  if (_hooks.note) _hooks.note("refused " + _target.item + ": " + why);
  _stage = Stage::Choose;
}

bool Shopper::Act(engine::Scene& scene, const Screen& screen) {
  if (!Reach(scene, screen, _target.place)) return true;
  const SeenWidget* widget = screen.Find(_target.widget);
  if (!widget || !widget->interactable) {
    Refuse(widget ? "greyed out" : "not on screen");
    return true;
  }
  _moneyBefore = _hooks.money(screen);
  _textBefore = widget->text;
  if (!_hooks.tap(scene, *widget, "buy " + _target.item)) {
    Refuse("the tap was not taken");
    return true;
  }
  _stage = Stage::Verify;
  return true;
}

// A purchase shows: the money went down, or the button changed or went away (a bought skill's
// offer turns into its upgrade). Money that only rose says nothing was paid.
void Shopper::Verify(const Screen& screen) {
  const SeenWidget* widget = screen.Find(_target.widget);
  const bool changed = _hooks.money(screen) < _moneyBefore || !widget || widget->text != _textBefore;
  if (!changed) {
    Refuse("nothing changed");
    return;
  }
  _hooks.bought(_target.item);
  _refused.clear();
  Place again = _target.place;
  again.scroll = 1.f;
  _toSurvey.insert(_toSurvey.begin(), again);
  _stage = Stage::Survey;
}

}  // namespace autoplay
