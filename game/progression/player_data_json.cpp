// The saved text of the record: keys in declaration order, enumerations as integers. Reading is
// strict, because a record half-read from foreign text is worse than none: every key must be
// there with its type, and values that would make an operation fail are refused.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/log.h"
#include "engine/storage/json.h"
#include "game/progression/player_data.h"

namespace SaveSystem {

using Json = nlohmann::ordered_json;
using Upgrade = PlayerData::Upgrade;
using Skill = PlayerData::Skill;

namespace {

using Reader = engine::JsonReader;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw engine::JsonError(path + ": " + what);
}

// A group or entry of the record: an object, whatever fields it holds.
Reader Object(const Reader& r, const char* key) {
  Reader member = r.At(key);
  member.ExpectObject();
  return member;
}

std::string Path(const Reader& r, const char* key) { return r.Path().empty() ? key : r.Path() + "." + key; }

// An object keeps its members in a vector of pairs whose key is const, so they cannot move:
// each time it grows, it copies every member's whole subtree. Room for all of them first; a
// count that falls short costs only time.
Json ObjectOf(std::size_t members) {
  Json j = Json::object();
  j.get_ref<Json::object_t&>().reserve(members);
  return j;
}

Json Write(const Upgrade& u) {
  Json j = ObjectOf(9);
  j["Name"] = u.Name;
  j["Description"] = u.Description;
  j["Type"] = static_cast<int>(u.Type);
  j["Level"] = u.Level;
  j["Step"] = engine::FloatJson(u.Step);
  j["StartValue"] = engine::FloatJson(u.StartValue);
  j["MaxValue"] = engine::FloatJson(u.MaxValue);
  j["CostMultiplier"] = engine::FloatJson(u.CostMultiplier);
  j["ValueType"] = static_cast<int>(u.ValueType);
  return j;
}

void Read(const Reader& r, Upgrade& u) {
  u.Name = r.String("Name");
  u.Description = r.String("Description");
  u.Type = r.Int("Type");
  u.Level = r.Int("Level");
  u.Step = r.Float("Step");
  u.StartValue = r.Float("StartValue");
  u.MaxValue = r.Float("MaxValue");
  u.CostMultiplier = r.Float("CostMultiplier");
  u.ValueType = static_cast<Upgrade::MeasurmentType>(r.Int("ValueType"));
}

Json Write(const Skill& s) {
  Json j = ObjectOf(14);
  j["Name"] = s.Name;
  j["Description"] = s.Description;
  j["Type"] = static_cast<int>(s.Type);
  j["Level"] = s.Level;
  j["MaxLevel"] = s.MaxLevel;
  j["StartDuration"] = engine::FloatJson(s.StartDuration);
  j["StartCooldown"] = engine::FloatJson(s.StartCooldown);
  j["StartManaCost"] = engine::FloatJson(s.StartManaCost);
  j["StartValue"] = engine::FloatJson(s.StartValue);
  j["DurationStep"] = engine::FloatJson(s.DurationStep);
  j["CooldownStep"] = engine::FloatJson(s.CooldownStep);
  j["ManaCostStep"] = engine::FloatJson(s.ManaCostStep);
  j["ValueStep"] = engine::FloatJson(s.ValueStep);
  j["Costs"] = s.Costs;
  return j;
}

std::vector<int> ReadCosts(const Reader& r) {
  std::vector<int> out;
  for (const Reader& cost : r.Array("Costs")) out.push_back(cost.AsInt());
  return out;
}

// Every level the skill can reach must have a price.
void CheckLevels(const Reader& r, const Skill& s) {
  const auto priced = static_cast<std::int64_t>(s.Costs.size());
  if (s.MaxLevel < 0) Fail(Path(r, "MaxLevel"), "negative");
  if (s.MaxLevel >= priced) Fail(Path(r, "MaxLevel"), "beyond the levels that Costs prices");
  if (s.Level < 0 || s.Level >= priced) Fail(Path(r, "Level"), "outside the levels that Costs prices");
}

void Read(const Reader& r, Skill& s) {
  s.Name = r.String("Name");
  s.Description = r.String("Description");
  s.Type = static_cast<PlayerData::SkillType>(r.Int("Type"));
  s.Level = r.Int("Level");
  s.MaxLevel = r.Int("MaxLevel");
  s.StartDuration = r.Float("StartDuration");
  s.StartCooldown = r.Float("StartCooldown");
  s.StartManaCost = r.Float("StartManaCost");
  s.StartValue = r.Float("StartValue");
  s.DurationStep = r.Float("DurationStep");
  s.CooldownStep = r.Float("CooldownStep");
  s.ManaCostStep = r.Float("ManaCostStep");
  s.ValueStep = r.Float("ValueStep");
  s.Costs = ReadCosts(r);
  CheckLevels(r, s);
}

constexpr UpgradeGroup kGroups[] = {UpgradeGroup::Damage, UpgradeGroup::Defence, UpgradeGroup::Income};

Json WriteUpgrades(const UpgradeCatalogue& kinds, const PlayerData::Upgrades& upgrades, UpgradeGroup group) {
  Json j = ObjectOf(kinds.Group(group).size());
  for (const std::string& id : kinds.Group(group)) j[id] = Write(upgrades.At(kinds.IndexOf(id)));
  return j;
}

// A kind of upgrade the record does not hold yet (one added to the game since) starts at its
// row's level 0; every other field stays required.
void ReadUpgrades(const UpgradeCatalogue& kinds, const Reader& r, PlayerData::Upgrades& upgrades,
                  UpgradeGroup group) {
  for (const std::string& id : kinds.Group(group)) {
    if (r.Has(id)) Read(Object(r, id.c_str()), upgrades.At(kinds.IndexOf(id)));
  }
}

Json WriteSkills(const SkillCatalogue& kinds, const PlayerData::Skills& skills) {
  const auto& rows = kinds.Rows();
  Json j = ObjectOf(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    j[rows[i].field] = Write(skills.At(static_cast<PlayerData::SkillType>(i)));
  return j;
}

// As with upgrades, a kind the record does not hold yet starts at its row's level 0.
void ReadSkills(const SkillCatalogue& kinds, const Reader& r, PlayerData::Skills& skills) {
  const auto& rows = kinds.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (r.Has(rows[i].field)) Read(Object(r, rows[i].field.c_str()), skills.At(static_cast<PlayerData::SkillType>(i)));
  }
}

}  // namespace

Json PlayerData::ToJson() const {
  Json j = ObjectOf(18);
  for (UpgradeGroup group : kGroups) j[GroupKey(group)] = WriteUpgrades(_kinds->upgrades, *upgrades, group);
  j["skills"] = WriteSkills(_kinds->skills, *skills);
  j["equippedSkills"] = Json::array();
  for (const Skill* s : equippedSkills) j["equippedSkills"].push_back(Write(*s));
  j["skillSlotsBought"] = skillSlotsBought;
  j["maxSkillSlots"] = maxSkillSlots;
  j["damageUpgradesRowsOpened"] = damageUpgradesRowsOpened;
  j["defenceUpgradesRowsOpened"] = defenceUpgradesRowsOpened;
  j["incomeUpgradesRowsOpened"] = incomeUpgradesRowsOpened;
  j["maxDamageRows"] = maxDamageRows;
  j["maxDefenceRows"] = maxDefenceRows;
  j["maxIncomeRows"] = maxIncomeRows;
  j["money"] = engine::FloatJson(money);
  j["ingots"] = engine::FloatJson(ingots);
  j["isShadowsEnabled"] = isShadowsEnabled;
  j["is60FPS"] = is60FPS;
  j["isFirstTime"] = isFirstTime;
  return j;
}

std::unique_ptr<PlayerData> PlayerData::FromJson(const Json& json, std::shared_ptr<const Kinds> kinds) {
  // Named "record" only here: the fields' paths start at their own names.
  Reader(json, "record").ExpectObject();
  const Reader r(json);
  auto p = std::make_unique<PlayerData>(std::move(kinds));
  for (UpgradeGroup group : kGroups) ReadUpgrades(p->_kinds->upgrades, Object(r, GroupKey(group)), *p->upgrades, group);
  ReadSkills(p->_kinds->skills, Object(r, "skills"), *p->skills);
  const auto known = p->AllSkills();
  std::string dropped;
  for (const Reader& entry : r.Array("equippedSkills")) {
    auto s = std::make_unique<Skill>();
    Read(entry.ExpectObject(), *s);
    // A kind of skill the game does not have would hold a slot that nothing can free.
    if (!known.contains(s->Type)) {
      dropped += (dropped.empty() ? "" : ", ") + std::to_string(static_cast<int>(s->Type));
      continue;
    }
    p->equippedSkills.push_back(s.get());
    p->_loadedEquippedSkills.push_back(std::move(s));
  }
  if (!dropped.empty())
    engine::Log::Warning("The stored record equips skills of unknown type (" + dropped + "); they are left out");
  p->skillSlotsBought = r.Int("skillSlotsBought");
  p->maxSkillSlots = r.Int("maxSkillSlots");
  p->damageUpgradesRowsOpened = r.Int("damageUpgradesRowsOpened");
  p->defenceUpgradesRowsOpened = r.Int("defenceUpgradesRowsOpened");
  p->incomeUpgradesRowsOpened = r.Int("incomeUpgradesRowsOpened");
  p->maxDamageRows = r.Int("maxDamageRows");
  p->maxDefenceRows = r.Int("maxDefenceRows");
  p->maxIncomeRows = r.Int("maxIncomeRows");
  p->money = r.Float("money");
  p->ingots = r.Float("ingots");
  p->isShadowsEnabled = r.Bool("isShadowsEnabled");
  p->is60FPS = r.Bool("is60FPS");
  p->isFirstTime = r.Bool("isFirstTime");
  return p;
}

}  // namespace SaveSystem
