/*
 * Builds a Plan from JSON text or a file, for the shipped settings or a named profile laid over
 * them. LoadPlan and ParsePlan differ only in where the JSON comes from; both go through ReadPlan,
 * which has ProfileJson merge the profile first and then reads and checks the merged result. A
 * profile therefore needs to hold only what it changes, and the checks see the combination.
 * PlanProfiles stands apart and gathers just the names.
 */
#include "autoplay/plan.h"

#include <algorithm>
#include <iterator>

#include "engine/storage/json.h"

namespace autoplay {

namespace {

std::vector<std::string> Strings(const engine::JsonReader& r, const char* key) {
  std::vector<std::string> out;
  for (const engine::JsonReader& item : r.Array(key)) out.push_back(item.AsString());
  return out;
}

Plan::Choice ChoiceOf(const engine::JsonReader& r, const char* key) {
  // A plan without this key keeps the ranked order. Any text but the two known words ends in Fail,
  // so a misspelling is not taken for the default.
  if (!r.Has(key)) return Plan::Choice::Ranked;
  const std::string choice = r.String(key);
  if (choice == "ranked") return Plan::Choice::Ranked;
  if (choice == "cheapest") return Plan::Choice::Cheapest;
  r.At(key).Fail("\"ranked\" or \"cheapest\"");
}

// Object members merge into the base; any other value replaces the base's.
void LayOver(engine::Json& base, const engine::Json& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    // A base "play" with speed 2 and leaveEvery 0, overlaid by one with only leaveEvery 3, keeps
    // speed 2 and gets leaveEvery 3. Arrays are not joined: a profile's "upgrades" list takes the
    // place of the whole base list.
    engine::Json& into = base[it.key()];
    if (it->is_object() && into.is_object()) LayOver(into, *it);
    else into = *it;
  }
}

// Takes the JSON by value because it is changed here: the caller's copy keeps its profiles.
engine::Json ProfileJson(engine::Json json, const std::string& path, const std::string& profile) {
  engine::JsonReader(json, path).ExpectObject();
  engine::Json profiles = json.contains("profiles") ? json["profiles"] : engine::Json::object();
  // The profiles are copied out before this, since the result must be a plain plan without them,
  // and the copy is still needed for the overlay below.
  json.erase("profiles");
  if (!profiles.is_object()) engine::JsonReader(json, path).At("profiles").Fail("an object of profiles by name");
  // Returns before the lookup, so the shipped plan needs no entry under "profiles".
  if (profile == kShippedProfile) return json;
  if (!profiles.contains(profile))
    throw engine::JsonError(path + ": no profile \"" + profile + "\" (profiles: " + [&] {
      std::string names = kShippedProfile;
      for (auto it = profiles.begin(); it != profiles.end(); ++it) names += ", " + it.key();
      return names;
    }() + ")");
  // LayOver walks the profile by member keys, so it has to be an object before the merge starts.
  engine::JsonReader(profiles, path + ": profiles").At(profile).ExpectObject();
  LayOver(json, profiles[profile]);
  return json;
}

Plan ReadPlan(const engine::Json& whole, const std::string& path, const std::string& profile) {
  const engine::Json json = ProfileJson(whole, path, profile);
  // Errors name the profile too, because a bad value may come from its overlay rather than from
  // the top level.
  const std::string where = profile == kShippedProfile ? path : path + " (profile " + profile + ")";
  const engine::JsonReader root(json, where);
  Plan plan;
  plan.thinkFrames = root.Int("thinkFrames");
  if (plan.thinkFrames < 1) root.At("thinkFrames").Fail("a whole number from 1 up");

  const engine::JsonReader n = root.At("names");
  Plan::Names& names = plan.names;
  names.startButton = n.String("startButton");
  names.playTab = n.String("playTab");
  names.storeTab = n.String("storeTab");
  names.skillsTab = n.String("skillsTab");
  names.storeTabs = Strings(n, "storeTabs");
  names.storePanel = n.String("storePanel");
  names.buyButton = n.String("buyButton");
  names.unlockRowButton = n.String("unlockRowButton");
  names.buySkillPrefix = n.String("buySkillPrefix");
  names.upgradeSkillPrefix = n.String("upgradeSkillPrefix");
  names.equipSkillPrefix = n.String("equipSkillPrefix");
  names.buySlotButton = n.String("buySlotButton");
  names.skillButtonPrefix = n.String("skillButtonPrefix");
  names.skillCellPrefix = n.String("skillCellPrefix");
  names.skillCostLabel = n.String("skillCostLabel");
  names.slotCostLabel = n.String("slotCostLabel");
  names.skillsScrollbar = n.String("skillsScrollbar");
  names.scrollbar = n.String("scrollbar");
  names.storeLists = Strings(n, "storeLists");
  names.shopLists = Strings(n, "shopLists");
  names.coinsLabel = n.String("coinsLabel");
  names.ingotsLabel = n.String("ingotsLabel");
  names.shopTabs = Strings(n, "shopTabs");
  names.shopPanel = n.String("shopPanel");
  names.speedUpButton = n.String("speedUpButton");
  names.speedLabel = n.String("speedLabel");
  names.pauseButton = n.String("pauseButton");
  names.resumeButton = n.String("resumeButton");
  names.leaveButton = n.String("leaveButton");
  names.leaveYesButton = n.String("leaveYesButton");
  names.waveLabel = n.String("waveLabel");
  names.restartButton = n.String("restartButton");
  names.gameOverMenuButton = n.String("gameOverMenuButton");
  names.tabNames = Strings(n, "tabNames");
  // The tab lists run in parallel: offers.cpp indexes storeLists, tabNames and shopLists with the
  // tab number alone. With three store tabs and two lists, tab 2 would read past the end, so
  // unequal sizes are refused here.
  if (names.tabNames.size() != names.storeTabs.size()) n.At("tabNames").Fail("one name per store tab");
  if (names.storeLists.size() != names.storeTabs.size()) n.At("storeLists").Fail("one list per store tab");
  if (names.shopLists.size() != names.shopTabs.size()) n.At("shopLists").Fail("one list per shop tab");

  const engine::JsonReader m = root.At("menu");
  plan.menu.order = Strings(m, "order");
  // The same names GroupOf returns in offers.cpp; a new group has to be added in both places.
  // Without this check a misspelt group would match no offer and its purchases would silently
  // never happen.
  static const char* const kGroups[] = {"equip", "slots", "skills", "skillLevels", "rows", "upgrades"};
  for (const std::string& group : plan.menu.order)
    if (std::find(std::begin(kGroups), std::end(kGroups), group) == std::end(kGroups))
      m.At("order").Fail("groups out of equip, slots, skills, skillLevels, rows, upgrades (not \"" + group + "\")");
  plan.menu.choose = ChoiceOf(m, "choose");
  // Names in rows, upgrades and skills are not compared with the game's own here; one that matches
  // nothing on screen just never yields a purchase. Rows have to be spelled as in tabNames.
  plan.menu.rows = Strings(m, "rows");
  plan.menu.saveForSkillsFromPlay = m.Int("saveForSkillsFromPlay");
  plan.menu.upgrades = Strings(m, "upgrades");
  plan.menu.skills = Strings(m, "skills");

  const engine::JsonReader p = root.At("play");
  plan.play.speed = p.Float("speed");
  plan.play.fireSkills = p.Bool("fireSkills");
  plan.play.upgrades = Strings(p, "upgrades");
  // Read apart from the menu's "choose", so a plan can buy the cheapest in play and still go by
  // rank in the menu.
  plan.play.choose = ChoiceOf(p, "choose");
  plan.play.shopEverySeconds = p.Float("shopEverySeconds");
  plan.play.leaveEvery = p.Int("leaveEvery");
  plan.play.leaveAtWave = p.Int("leaveAtWave");
  plan.play.restartEvery = p.Int("restartEvery");
  return plan;
}

}  // namespace

std::vector<std::string> PlanProfiles(const std::string& path) {
  const engine::Json json = engine::LoadJsonFile(path);
  std::vector<std::string> names = {kShippedProfile};
  // The tests run in this order so that "profiles" is only looked up where it exists. Without a
  // usable one the list is just the shipped name; the profiles' contents are not checked until one
  // is loaded.
  if (json.is_object() && json.contains("profiles") && json["profiles"].is_object())
    for (auto it = json["profiles"].begin(); it != json["profiles"].end(); ++it) names.push_back(it.key());
  return names;
}

// Reads the file anew on each call, so loading three profiles parses it three times.
Plan LoadPlan(const std::string& path, const std::string& profile) {
  return ReadPlan(engine::LoadJsonFile(path), path, profile);
}

// The source goes to the parser and to ReadPlan, so syntax errors and field errors carry the same
// name.
Plan ParsePlan(const std::string& text, const std::string& source, const std::string& profile) {
  return ReadPlan(engine::ParseJson(text, source), source, profile);
}

}  // namespace autoplay
