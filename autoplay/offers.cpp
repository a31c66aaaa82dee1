/*
 * Turns the buttons and price labels on a shop screen into offers and picks the next one to buy.
 * MenuOffers and ShopOffers write what an offer sells into a string such as "skill:" plus a name;
 * PickInMenu and PickInPlay split that string with GroupOf and WhatOf and look the parts up in the
 * plan's lists. They filter by list and money, then leave the final decision to Choose. Nothing is
 * kept between calls, and a picked pointer is one of those passed in, so the offers must outlive
 * its use.
 */
#include "autoplay/offers.h"

#include <algorithm>
#include <functional>

namespace autoplay {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The price written on a button ("10"), -1 when it shows none ("MAX").
float PriceOn(const SeenWidget& w) { return NumberIn(w.text); }

float PriceLabel(const Screen& screen, const std::string& pathEnd) {
  const std::string text = screen.LabelAt(pathEnd);
  return text.empty() ? -1.f : NumberIn(text);
}

// A lower index means wanted more, and a repeated name counts at its first place. The pickers take
// -1 as not wanted.
int IndexIn(const std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// These names must match the groups ReadPlan accepts in the menu's order. "slot" has no colon, so
// find gives npos and substr keeps the whole string.
std::string GroupOf(const std::string& item) {
  const std::string kind = item.substr(0, item.find(':'));
  if (kind == "equip") return "equip";
  if (kind == "slot") return "slots";
  if (kind == "skill") return "skills";
  if (kind == "skillLevel") return "skillLevels";
  if (kind == "row") return "rows";
  return "upgrades";
}

// Without a colon npos + 1 wraps to 0, so "slot" comes back whole.
std::string WhatOf(const std::string& item) { return item.substr(item.find(':') + 1); }

bool Affordable(const Offer& o, float money) { return o.interactable && o.price <= money; }

// Only a strictly better offer replaces best, so full ties stay with the earlier one, and an empty
// list gives null. With Cheapest, prices 30, 20, 20 at ranks 0, 5, 2 pick the third: 20 beats 30,
// then rank 2 beats 5.
const Offer* Choose(const std::vector<const Offer*>& offers, Plan::Choice choice,
                    const std::function<int(const Offer&)>& rank) {
  const Offer* best = nullptr;
  auto better = [&](const Offer& a, const Offer& b) {
    if (choice == Plan::Choice::Cheapest && a.price != b.price) return a.price < b.price;
    return rank(a) < rank(b);
  };
  for (const Offer* o : offers)
    if (!best || better(*o, *best)) best = o;
  return best;
}

}  // namespace

std::vector<Offer> MenuOffers(const Plan& plan, const Screen& screen, const Place& place) {
  const Plan::Names& n = plan.names;
  std::vector<Offer> offers;
  if (place.panel == kSkillsPanel) {
    for (const std::string& skill : plan.menu.skills) {
      auto priceIn = [&](const SeenWidget& w) {
        // The price label of the cell's view that holds this button.
        const std::string view = w.path.substr(0, w.path.rfind('/') + 1);
        // The view keeps its trailing slash, so a button at "list/cell1/buy" matches labels under
        // "list/cell1/" but not under "list/cell10/".
        for (const SeenLabel& l : screen.Labels())
          if (StartsWith(l.path, view) && l.path.ends_with(n.skillCostLabel)) return NumberIn(l.text);
        return -1.f;
      };
      if (const SeenWidget* w = screen.Find(n.buySkillPrefix + skill))
        offers.push_back({"skill:" + skill, w->name, priceIn(*w), w->interactable, place});
      // A button reading "Unequip" makes no offer; PickInMenu relies on this when it takes an
      // equip offer as the sign of a waiting skill.
      if (const SeenWidget* w = screen.Find(n.equipSkillPrefix + skill); w && w->text.find("Unequip") == std::string::npos)
        offers.push_back({"equip:" + skill, w->name, 0.f, w->interactable, place});
      if (const SeenWidget* w = screen.Find(n.upgradeSkillPrefix + skill))
        offers.push_back({"skillLevel:" + skill, w->name, priceIn(*w), w->interactable, place});
    }
    if (const SeenWidget* w = screen.Find(n.buySlotButton))
      offers.push_back({"slot", w->name, PriceLabel(screen, n.slotCostLabel), w->interactable, place});
    return offers;
  }
  // Other panels are read as a store tab, so place.tab must be a valid index into storeLists and
  // tabNames.
  for (const SeenWidget* w : screen.Within("/" + n.storeLists[place.tab] + "/")) {
    if (StartsWith(w->name, n.buyButton + " "))
      offers.push_back({"upgrade:" + w->name.substr(n.buyButton.size() + 1), w->name, PriceOn(*w), w->interactable, place});
    else if (StartsWith(w->name, n.unlockRowButton))
      offers.push_back({"row:" + n.tabNames[place.tab], w->name, PriceOn(*w), w->interactable, place});
  }
  return offers;
}

std::vector<Offer> ShopOffers(const Plan& plan, const Screen& screen, const Place& place) {
  const Plan::Names& n = plan.names;
  std::vector<Offer> offers;
  for (const SeenWidget* w : screen.Within("/" + n.shopLists[place.tab] + "/"))
    if (StartsWith(w->name, n.buyButton + " "))
      offers.push_back({"ingame:" + w->name.substr(n.buyButton.size() + 1), w->name, PriceOn(*w), w->interactable, place});
  return offers;
}

// Of the wanted offers the coins cover, the plan's choice; once the plan saves for skills, coins
// are kept back for the first wanted skill not yet bought, from all but skills, equips and slots.
const Offer* PickInMenu(const Plan& plan, const std::vector<const Offer*>& offers, float coins, int playsStarted) {
  const Plan::Menu& m = plan.menu;
  auto rank = [&](const Offer& o) {
    const std::string group = GroupOf(o.item), what = WhatOf(o.item);
    int within = 0;
    if (group == "rows") within = IndexIn(m.rows, what);
    else if (group == "upgrades") within = IndexIn(m.upgrades, what);
    else if (group != "slots") within = IndexIn(m.skills, what);
    // The group outweighs the place within it while lists stay under 1000 names: group 2, name 3
    // gives 2003. A group left out of the order gives -1000 + 3 = -997, so skills the plan leaves
    // out hold no coins back.
    return IndexIn(m.order, group) * 1000 + within;
  };
  float reserve = 0.f;
  if (playsStarted >= m.saveForSkillsFromPlay) {
    const Offer* next = nullptr;
    for (const Offer* o : offers)
      if (GroupOf(o->item) == "skills" && rank(*o) >= 0 && (!next || rank(*o) < rank(*next))) next = o;
    // A skill without a readable price has -1; the clamp stops that from adding a coin to the
    // money for the rest.
    if (next) reserve = std::max(0.f, next->price);
  }
  const bool skillWaits = std::any_of(offers.begin(), offers.end(), [](const Offer* o) { return GroupOf(o->item) == "equip"; });
  std::vector<const Offer*> open;
  for (const Offer* o : offers) {
    const std::string group = GroupOf(o->item);
    if (IndexIn(m.order, group) < 0) continue;
    if (group != "slots" && group != "equip" && IndexIn(group == "rows" ? m.rows : group == "upgrades" ? m.upgrades : m.skills, WhatOf(o->item)) < 0) continue;
    if (group == "slots" && !skillWaits) continue;
    const bool saved = group == "rows" || group == "upgrades" || group == "skillLevels";
    // With 100 coins and the next skill at 80, an upgrade may cost up to 20, while the skill
    // itself is weighed against the full 100.
    if (Affordable(*o, saved ? coins - reserve : coins)) open.push_back(o);
  }
  return Choose(open, m.choose, rank);
}

const Offer* PickInPlay(const Plan& plan, const std::vector<const Offer*>& offers, float ingots) {
  std::vector<const Offer*> open;
  for (const Offer* o : offers)
    if (IndexIn(plan.play.upgrades, WhatOf(o->item)) >= 0 && Affordable(*o, ingots)) open.push_back(o);
  return Choose(open, plan.play.choose, [&](const Offer& o) { return IndexIn(plan.play.upgrades, WhatOf(o.item)); });
}


}  // namespace autoplay
