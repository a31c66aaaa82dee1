/*
 * Checks the names written in a plan against the object names collected from the menu and the game
 * scene. WidgetNames gathers one scene's names into a sorted set; CheckPlanNames hands two such
 * sets to a Checker and runs its tests in a fixed order. A failed test throws, so the first bad
 * entry ends the run, and CheckPlanNames turns the exception into its returned message. Names are
 * compared as plain strings: a match says that an object of that name exists, not that it is a
 * button or can be pressed.
 */
#include "autoplay/plan_check.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace autoplay {

namespace {

// Thrown by Checker and caught in CheckPlanNames. It is a type of its own, so that catch takes no
// other exception.
struct Missing {
  std::string message;
};

class Checker {
 public:
  explicit Checker(const SceneWidgets& widgets) : _widgets(widgets) {}

  // A widget of that very name.
  void Widget(const std::string& field, const std::string& name, bool inMenu) const {
    if (!Names(inMenu).count(name)) Fail(field, "no widget \"" + name + "\" in " + Where(inMenu));
  }
  void Widgets(const std::string& field, const std::vector<std::string>& names, bool inMenu) const {
    // The index goes into the field name, so a bad second entry is reported as
    // "names.storeTabs[1]: ...".
    for (std::size_t i = 0; i < names.size(); ++i) Widget(field + "[" + std::to_string(i) + "]", names[i], inMenu);
  }
  // A path such as "CoinsPlate/Value": each of its parts.
  void Path(const std::string& field, const std::string& path, bool inMenu) const {
    // "CoinsPlate/Value" has its slash at 10, so "CoinsPlate" is looked up, start becomes 11 and
    // "Value" is left for the call after the loop. A path with no slash goes to that call whole.
    // The parts are looked up separately: that one sits inside the other is not tested.
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
      Widget(field, path.substr(start, slash - start), inMenu);
    Widget(field, path.substr(start), inMenu);
  }
  // Some widget's name begins with it.
  void Prefix(const std::string& field, const std::string& prefix, bool inMenu) const {
    const std::set<std::string>& names = Names(inMenu);
    // The set is sorted, so if some name begins with the prefix, the first one not less than it
    // does too: for "Buy" among "Armor", "Buy Damage" and "Coins" that is "Buy Damage". One look
    // is enough.
    const auto it = names.lower_bound(prefix);
    // An empty prefix would match the first name of the set, so it is refused outright. The end
    // test must come before `it` is read.
    if (prefix.empty() || it == names.end() || it->compare(0, prefix.size(), prefix) != 0)
      Fail(field, "no widget whose name begins with \"" + prefix + "\" in " + Where(inMenu));
  }
  // Each kind must have its widget: `prefix` + kind (an upgrade's buy button, a skill's button).
  void Kinds(const std::string& field, const std::vector<std::string>& kinds, const std::string& what,
             const std::vector<std::pair<std::string, bool>>& widgets) const {
    // A kind passes only when it has a widget under each prefix given, in the scene paired with
    // that prefix. The message names both the kind and the full widget name tried.
    for (std::size_t i = 0; i < kinds.size(); ++i)
      for (const auto& [prefix, inMenu] : widgets)
        if (!Names(inMenu).count(prefix + kinds[i]))
          Fail(field + "[" + std::to_string(i) + "]", "no " + what + " \"" + kinds[i] + "\" (no widget \"" + prefix +
                                                          kinds[i] + "\" in " + Where(inMenu) + ")");
  }

 private:
  const std::set<std::string>& Names(bool inMenu) const { return inMenu ? _widgets.menu : _widgets.play; }
  static std::string Where(bool inMenu) { return inMenu ? "the main menu" : "the game scene"; }
  // It does not return, so the checks need no result to pass on and can be called one after
  // another.
  [[noreturn]] static void Fail(const std::string& field, const std::string& what) { throw Missing{field + ": " + what}; }

  // Held by reference: the sets must outlive the Checker.
  const SceneWidgets& _widgets;
};

}  // namespace

std::set<std::string> WidgetNames(const engine::Scene& scene) {
  std::set<std::string> names;
  // Objects that share a name leave one entry.
  for (const auto& object : scene.Objects()) names.insert(object->Name());
  return names;
}

std::string CheckPlanNames(const Plan& plan, const SceneWidgets& widgets) {
  const Plan::Names& n = plan.names;
  const Checker c(widgets);
  constexpr bool kMenu = true, kPlay = false;
  try {
    c.Widget("names.startButton", n.startButton, kMenu);
    c.Widget("names.playTab", n.playTab, kMenu);
    c.Widget("names.storeTab", n.storeTab, kMenu);
    c.Widget("names.skillsTab", n.skillsTab, kMenu);
    c.Widgets("names.storeTabs", n.storeTabs, kMenu);
    c.Widget("names.storePanel", n.storePanel, kMenu);
    c.Prefix("names.buyButton", n.buyButton, kMenu);
    c.Prefix("names.unlockRowButton", n.unlockRowButton, kMenu);
    c.Prefix("names.buySkillPrefix", n.buySkillPrefix, kMenu);
    c.Prefix("names.upgradeSkillPrefix", n.upgradeSkillPrefix, kMenu);
    c.Prefix("names.equipSkillPrefix", n.equipSkillPrefix, kMenu);
    c.Widget("names.buySlotButton", n.buySlotButton, kMenu);
    c.Prefix("names.skillCellPrefix", n.skillCellPrefix, kMenu);
    c.Path("names.skillCostLabel", n.skillCostLabel, kMenu);
    c.Path("names.coinsLabel", n.coinsLabel, kMenu);
    c.Prefix("names.skillButtonPrefix", n.skillButtonPrefix, kPlay);
    c.Widgets("names.shopTabs", n.shopTabs, kPlay);
    c.Widget("names.shopPanel", n.shopPanel, kPlay);
    c.Widget("names.speedUpButton", n.speedUpButton, kPlay);
    c.Widget("names.speedLabel", n.speedLabel, kPlay);
    c.Widget("names.pauseButton", n.pauseButton, kPlay);
    c.Widget("names.resumeButton", n.resumeButton, kPlay);
    c.Widget("names.leaveButton", n.leaveButton, kPlay);
    c.Widget("names.leaveYesButton", n.leaveYesButton, kPlay);
    c.Widget("names.waveLabel", n.waveLabel, kPlay);
    c.Widget("names.restartButton", n.restartButton, kPlay);
    c.Widget("names.gameOverMenuButton", n.gameOverMenuButton, kPlay);
    // The entries of the store and of the in-game shop are named "<buy button> <kind>".
    c.Kinds("menu.upgrades", plan.menu.upgrades, "upgrade", {{n.buyButton + " ", kMenu}});
    // The same button prefix serves both scenes: with "Buy" and the kind "Damage", "Buy Damage"
    // must be in the game scene for this list and in the menu for the one above.
    c.Kinds("play.upgrades", plan.play.upgrades, "upgrade", {{n.buyButton + " ", kPlay}});
    // A skill needs five widgets: four in the menu to buy, equip, upgrade and show it, and its
    // button in the game scene.
    c.Kinds("menu.skills", plan.menu.skills, "skill",
            {{n.buySkillPrefix, kMenu}, {n.equipSkillPrefix, kMenu}, {n.upgradeSkillPrefix, kMenu},
             {n.skillCellPrefix, kMenu}, {n.skillButtonPrefix, kPlay}});
  } catch (const Missing& missing) {
    return missing.message;
  }
  return "";
}

}  // namespace autoplay
