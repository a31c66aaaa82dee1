#pragma once
// The player's record: upgrades, skills, slots, shop rows, currencies and settings. One record
// per scene; a load replaces its group objects and frees the old ones, so hold an upgrade by its
// id and a skill by its type, and look it up when used (or hold an engine::Ref, which turns null).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "game/progression/kinds.h"

namespace engine {
class KeyValueStore;
}

namespace SaveSystem {

class PlayerData {
 public:
  // A skill's row in skills.json, by its place; the names are those of the shipped rows, and
  // a row added after them is a SkillType without one.
  enum class SkillType : int { RapidFire, Shield, FastRegeneration, Luckiness };

  class Upgrade;
  class Skill;
  class Upgrades;
  class Skills;

  // Its upgrades and skills are one for each row of `kinds`. Without a store the record is only
  // data (a loaded copy, a test's): it cannot load or save.
  explicit PlayerData(std::shared_ptr<const Kinds> kinds);
  PlayerData(std::shared_ptr<const Kinds> kinds, engine::KeyValueStore& store);
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  float Money() const { return money; }
  void SetMoney(float value);
  float Ingots() const { return ingots; }
  void SetIngots(float value);
  bool IsAllSlotsEquipped() const;
  std::map<SkillType, Skill*> AllSkills() const;
  // Every skill's type, in the catalogue's order.
  static std::vector<SkillType> SkillTypes(const SkillCatalogue& skills);
  std::vector<SkillType> SkillTypes() const { return SkillTypes(_kinds->skills); }
  const Kinds& Catalogues() const { return *_kinds; }
  const std::shared_ptr<const Kinds>& SharedCatalogues() const { return _kinds; }

  // `id` is a row's id in upgrades.json; std::out_of_range names an id no row has.
  Upgrade& GetUpgrade(std::string_view id) const;
  int GetPriceForUpgrade(std::string_view id) const;
  // In the catalogue's order.
  std::vector<Upgrade*> AllUpgrades() const;

  // `skill` must be one of this record's skills.
  void EquipSkill(Skill& skill);
  void UnequipSkill(SkillType skillType);
  bool IsSkillEquipped(SkillType skillType) const;
  void AddSkillSlot();

  void LoadGlobalData();
  void SaveGlobalData() const;
  void LoadSessionData();
  void SaveSessionData() const;

  std::unique_ptr<Upgrades> upgrades;
  std::unique_ptr<Skills> skills;
  // Entries point into `skills`, or after a load at copies this record owns.
  std::vector<Skill*> equippedSkills;
  int skillSlotsBought = 1;
  int maxSkillSlots = 4;
  int damageUpgradesRowsOpened = 1;
  int defenceUpgradesRowsOpened = 1;
  int incomeUpgradesRowsOpened = 1;
  // A fresh record opens as many rows as its tab has, two upgrades a row.
  int maxDamageRows = 0;
  int maxDefenceRows = 0;
  int maxIncomeRows = 0;
  float money = 0;
  float ingots = 0;
  bool isShadowsEnabled = false;
  bool is60FPS = true;
  bool isFirstTime = true;

  engine::Callback<> OnMoneyChanged;
  engine::Callback<> OnIngotsChanged;
  engine::Callback<> OnEquipedSkillsChanged;
  // A save the store refused: what the player sees may no longer be what is kept.
  mutable engine::Callback<> OnSaveFailed;

  // The saved text's form; FromJson throws, naming the field, on text that is not a record.
  nlohmann::ordered_json ToJson() const;
  static std::unique_ptr<PlayerData> FromJson(const nlohmann::ordered_json& json,
                                              std::shared_ptr<const Kinds> kinds);

 private:
  void LoadData(const std::string& key);
  void SaveData(const std::string& key) const;
  void TakeOver(PlayerData& loaded);

  engine::KeyValueStore& Store() const;

  std::shared_ptr<const Kinds> _kinds;
  engine::KeyValueStore* _store = nullptr;
  bool _isGlobal = false;
  std::map<const Upgrade*, int> StartLevels;
  // Equipped records read from stored text; the record keeps them alive.
  std::vector<std::unique_ptr<Skill>> _loadedEquippedSkills;
};

class PlayerData::Upgrade {
 public:
  using MeasurmentType = ::SaveSystem::MeasurmentType;

  // At level 0; `type` is the row's place in the catalogue.
  Upgrade(const UpgradeDefinition& row, int type);
  Upgrade(std::string name, std::string description, int type, float step, float startValue,
          float maxValue, MeasurmentType measurmentType, float costMultiplier = 1);
  Upgrade(const Upgrade&) = delete;
  Upgrade& operator=(const Upgrade&) = delete;

  float Value() const;
  // The value the curve gives at `level` (a card shows the next level's).
  float ValueAt(int level) const { return CalculateValue(level); }
  bool IsMaxLevel() const;
  std::string StringValue() const;
  void UpgradeLevel();

  // The row's id; the record keeps it as the field's name, not as a value.
  std::string Id;
  std::string Name;
  std::string Description;
  int Type;
  int Level = 0;
  float Step;
  float StartValue;
  float MaxValue;
  float CostMultiplier;
  MeasurmentType ValueType;
  // How its card shows the value; from the kind's row, not kept in the record.
  CardFormat Card = CardFormat::Count;

  engine::Callback<> OnUpgrade;

  // Ends when a load replaces it: an engine::Ref to it turns null.
  const engine::Life& LifeOf() const { return _lifetime.Token(); }

 private:
  float CalculateValue(int level) const;
  static float GetMultiplierForLevel(int level);

  // The value of the current level, computed again only when the level or a constant of the
  // curve has changed since (a load replaces them all): reads come every frame.
  struct CachedValue {
    int level = 0;
    std::uint32_t step = 0, startValue = 0, maxValue = 0;  // bits, so NaN compares equal
    float value = 0;
    bool valid = false;
  };
  mutable CachedValue _cached;
  engine::Lifetime _lifetime;
};

class PlayerData::Skill {
 public:
  Skill() = default;
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  bool IsBought() const { return Level > 0; }
  float Duration() const;
  float Cooldown() const;
  float ManaCost() const;
  float Value() const;
  bool IsMaxLevel() const { return Level >= MaxLevel; }
  int Cost() const;
  void UpgradeLevel();
  std::string FormattedDescription() const;
  std::string BuyDescription() const;

  std::string Name;
  std::string Description;
  SkillType Type = SkillType::RapidFire;
  int Level = 0;
  int MaxLevel = 0;
  float StartDuration = 0;
  float StartCooldown = 0;
  float StartManaCost = 0;
  float StartValue = 0;
  float DurationStep = 0;
  float CooldownStep = 0;
  float ManaCostStep = 0;
  float ValueStep = 0;
  std::vector<int> Costs;

  engine::Callback<> OnUpgrade;

  // Ends when a load replaces it: an engine::Ref to it turns null.
  const engine::Life& LifeOf() const { return _lifetime.Token(); }

 private:
  std::string Describe(float duration, float value, float cooldown, float mana) const;

  engine::Lifetime _lifetime;
};

// One upgrade per row of the catalogue, in its order.
class PlayerData::Upgrades {
 public:
  explicit Upgrades(const UpgradeCatalogue& kinds);
  Upgrades(const Upgrades&) = delete;
  Upgrades& operator=(const Upgrades&) = delete;

  std::size_t Size() const { return _all.size(); }
  Upgrade& At(std::size_t index) const { return *_all.at(index); }

 private:
  std::vector<std::unique_ptr<Upgrade>> _all;
};

// One skill per row of the catalogue, in its order.
class PlayerData::Skills {
 public:
  explicit Skills(const SkillCatalogue& kinds);
  Skills(const Skills&) = delete;
  Skills& operator=(const Skills&) = delete;

  std::size_t Size() const { return _all.size(); }
  Skill& At(SkillType type) const { return *_all.at(static_cast<std::size_t>(type)); }
  // By the row's `field` ("rapidFire") or `id` ("RapidFire"); std::out_of_range names another.
  Skill& Get(std::string_view name) const;

 private:
  const SkillCatalogue* _kinds;
  std::vector<std::unique_ptr<Skill>> _all;
};

}  // namespace SaveSystem
