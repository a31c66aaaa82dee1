#include "autoplay/plan.h"

#include "engine/storage/json.h"

namespace autoplay {

namespace {

std::vector<std::string> Strings(const engine::JsonReader& r, const char* key) {
  std::vector<std::string> out;
  for (const engine::JsonReader& item : r.Array(key)) out.push_back(item.AsString());
  return out;
}

Plan ReadPlan(const engine::Json& json, const std::string& path) {
  const engine::JsonReader root(json, path);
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
  names.coinsLabel = n.String("coinsLabel");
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
  if (names.tabNames.size() != names.storeTabs.size()) n.At("tabNames").Fail("one name per store tab");

  const engine::JsonReader m = root.At("menu");
  plan.menu.unlockRows = m.Bool("unlockRows");
  plan.menu.buySlots = m.Bool("buySlots");
  plan.menu.saveForSkillsFromPlay = m.Int("saveForSkillsFromPlay");
  plan.menu.upgrades = Strings(m, "upgrades");
  plan.menu.skills = Strings(m, "skills");

  const engine::JsonReader p = root.At("play");
  plan.play.speed = p.Float("speed");
  plan.play.fireSkills = p.Bool("fireSkills");
  plan.play.upgrades = Strings(p, "upgrades");
  plan.play.shopEverySeconds = p.Float("shopEverySeconds");
  plan.play.leaveEvery = p.Int("leaveEvery");
  plan.play.leaveAtWave = p.Int("leaveAtWave");
  plan.play.restartEvery = p.Int("restartEvery");
  return plan;
}

}  // namespace

Plan LoadPlan(const std::string& path) { return ReadPlan(engine::LoadJsonFile(path), path); }

Plan ParsePlan(const std::string& text, const std::string& source) {
  return ReadPlan(engine::ParseJson(text, source), source);
}

}  // namespace autoplay
