// The saved text of the record: keys in declaration order, enumerations as integers. Reading is
// strict, because a record half-read from foreign text is worse than none: every key must be
// there with its type, and values that would make an operation fail are refused.
#include <cmath>
#include <limits>
#include <stdexcept>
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

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

class Reader {
 public:
  Reader(const Json& json, std::string path) : _json(json), _path(std::move(path)) {
    if (!_json.is_object()) Fail(_path.empty() ? "record" : _path, "expected an object");
  }

  bool Has(const char* key) const { return _json.contains(key); }
  const Json& At(const char* key) const {
    auto it = _json.find(key);
    if (it == _json.end()) Fail(Path(key), "missing");
    return *it;
  }
  std::string Path(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

  int Int(const char* key) const { return ToInt(At(key), Path(key)); }
  bool Bool(const char* key) const {
    const Json& j = At(key);
    if (!j.is_boolean()) Fail(Path(key), "expected true or false");
    return j.get<bool>();
  }
  std::string String(const char* key) const {
    const Json& j = At(key);
    if (!j.is_string()) Fail(Path(key), "expected a string");
    return j.get<std::string>();
  }
  float Float(const char* key) const {
    const Json& j = At(key);
    // Up to half a unit past the largest float still rounds to it (the text of FLT_MAX does).
    constexpr double kLimit = 0x1.ffffffp+127;
    const double d = j.is_number() ? j.get<double>() : std::nan("");
    if (!(std::fabs(d) < kLimit)) Fail(Path(key), "expected a number within float range");
    return static_cast<float>(d);
  }
  Reader Object(const char* key) const { return Reader(At(key), Path(key)); }
  const Json& Array(const char* key) const {
    const Json& j = At(key);
    if (!j.is_array()) Fail(Path(key), "expected an array");
    return j;
  }

  static int ToInt(const Json& j, const std::string& path) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= kMax) return j.get<int>();
    if (j.is_number_integer() && !j.is_number_unsigned()) {
      const auto v = j.get<std::int64_t>();
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    }
    Fail(path, "expected an integer within int range");
  }

 private:
  const Json& _json;
  std::string _path;
};

using SkillFields = std::initializer_list<std::pair<const char*, Skill PlayerData::Skills::*>>;

// An object keeps its members in a vector of pairs whose key is const, so they cannot move:
// each time it grows, it copies every member's whole subtree. Room for all of them first; a
// count that falls short costs only time.
Json ObjectOf(std::size_t members) {
  Json j = Json::object();
  j.get_ref<Json::object_t&>().reserve(members);
  return j;
}

const SkillFields& AllSkillFields() {
  using G = PlayerData::Skills;
  static const SkillFields fields = {{"rapidFire", &G::rapidFire},
                                     {"shield", &G::shield},
                                     {"fastRegeneration", &G::fastRegeneration},
                                     {"luckiness", &G::luckiness}};
  return fields;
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
  const Json& costs = r.Array("Costs");
  std::vector<int> out;
  for (std::size_t i = 0; i < costs.size(); ++i)
    out.push_back(Reader::ToInt(costs[i], r.Path("Costs") + "[" + std::to_string(i) + "]"));
  return out;
}

// Every level the skill can reach must have a price.
void CheckLevels(const Reader& r, const Skill& s) {
  const auto priced = static_cast<std::int64_t>(s.Costs.size());
  if (s.MaxLevel < 0) Fail(r.Path("MaxLevel"), "negative");
  if (s.MaxLevel >= priced) Fail(r.Path("MaxLevel"), "beyond the levels that Costs prices");
  if (s.Level < 0 || s.Level >= priced) Fail(r.Path("Level"), "outside the levels that Costs prices");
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

template <class Group, class Fields>
Json WriteGroup(const Group& g, const Fields& fields) {
  Json j = ObjectOf(fields.size());
  for (const auto& [key, member] : fields) j[key] = Write(g.*member);
  return j;
}

template <class Group, class Fields>
void ReadGroup(const Reader& r, Group& g, const Fields& fields) {
  for (const auto& [key, member] : fields) Read(r.Object(key), g.*member);
}

constexpr UpgradeGroup kGroups[] = {UpgradeGroup::Damage, UpgradeGroup::Defence, UpgradeGroup::Income};

Json WriteUpgrades(const PlayerData::Upgrades& upgrades, UpgradeGroup group) {
  const UpgradeCatalogue& kinds = UpgradeKinds();
  Json j = ObjectOf(kinds.Group(group).size());
  for (const std::string& id : kinds.Group(group)) j[id] = Write(upgrades.At(kinds.IndexOf(id)));
  return j;
}

// A kind of upgrade the record does not hold yet (one added to the game since) starts at its
// row's level 0; every other field stays required.
void ReadUpgrades(const Reader& r, PlayerData::Upgrades& upgrades, UpgradeGroup group) {
  const UpgradeCatalogue& kinds = UpgradeKinds();
  for (const std::string& id : kinds.Group(group)) {
    if (r.Has(id.c_str())) Read(r.Object(id.c_str()), upgrades.At(kinds.IndexOf(id)));
  }
}

}  // namespace

Json PlayerData::ToJson() const {
  Json j = ObjectOf(18);
  for (UpgradeGroup group : kGroups) j[GroupKey(group)] = WriteUpgrades(*upgrades, group);
  j["skills"] = WriteGroup(*skills, AllSkillFields());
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

std::unique_ptr<PlayerData> PlayerData::FromJson(const Json& json) {
  const Reader r(json, "");
  auto p = std::make_unique<PlayerData>();
  for (UpgradeGroup group : kGroups) ReadUpgrades(r.Object(GroupKey(group)), *p->upgrades, group);
  ReadGroup(r.Object("skills"), *p->skills, AllSkillFields());
  const Json& equipped = r.Array("equippedSkills");
  const auto known = p->AllSkills();
  std::string dropped;
  for (std::size_t i = 0; i < equipped.size(); ++i) {
    auto s = std::make_unique<Skill>();
    Read(Reader(equipped[i], "equippedSkills[" + std::to_string(i) + "]"), *s);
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
