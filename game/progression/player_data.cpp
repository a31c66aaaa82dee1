#include "game/progression/player_data.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "game/progression/number_format.h"
#include "game/progression/save_system.h"

namespace SaveSystem {

namespace {
const std::string kGlobalKey = "globalUpgradesData";
const std::string kSessionKey = "sessionUpgradesData";
}  // namespace

PlayerData::PlayerData()
    : damageUpgrades(std::make_unique<DamageUpgrades>()),
      defenceUpgrades(std::make_unique<DefenceUpgrades>()),
      incomeUpgrades(std::make_unique<IncomeUpgrades>()),
      skills(std::make_unique<Skills>()) {}

struct PlayerData::Replaced {
  std::unique_ptr<DamageUpgrades> damageUpgrades;
  std::unique_ptr<DefenceUpgrades> defenceUpgrades;
  std::unique_ptr<IncomeUpgrades> incomeUpgrades;
  std::unique_ptr<Skills> skills;
  std::vector<std::unique_ptr<Skill>> loadedEquippedSkills;
};

PlayerData::~PlayerData() = default;

// Written so that NaN stores 0 as well as any negative amount.
void PlayerData::SetMoney(float value) {
  money = value > 0 ? value : 0;
  OnMoneyChanged.Raise();
}

void PlayerData::SetIngots(float value) {
  ingots = value > 0 ? value : 0;
  OnIngotsChanged.Raise();
}

bool PlayerData::IsAllSlotsEquipped() const {
  return static_cast<std::int64_t>(equippedSkills.size()) == skillSlotsBought;
}

std::map<PlayerData::SkillType, PlayerData::Skill*> PlayerData::AllSkills() const {
  return {{SkillType::RapidFire, &skills->rapidFire},
          {SkillType::Shield, &skills->shield},
          {SkillType::FastRegeneration, &skills->fastRegeneration},
          {SkillType::Luckiness, &skills->luckiness}};
}

std::array<PlayerData::Upgrade*, PlayerData::kUpgradeCount> PlayerData::AllUpgrades() const {
  DamageUpgrades& d = *damageUpgrades;
  DefenceUpgrades& f = *defenceUpgrades;
  IncomeUpgrades& i = *incomeUpgrades;
  return {&d.Damage, &d.AttackSpeed, &d.CriticalChance, &d.CriticalMultiplier, &d.Range,
          &d.DamageMeters, &d.RicochetChance, &d.RicochetRange, &d.FreezeChance,
          &d.FreezeDuration, &f.Health, &f.Regeneration, &f.MaxMana, &f.ManaRegeneration,
          &f.Vampirism, &f.DamageReduction, &f.ThrowbackChance, &f.ThrowbackRange,
          &f.SpheresCount, &f.SpheresSpeed, &i.IronIngotsForKill, &i.IronIngotsForWave,
          &i.CoinsForKill, &i.CoinsForWave, &i.HoldingBonus, &i.HoldingBonusFrequency};
}

PlayerData::Upgrade& PlayerData::GetUpgradeOfType(Type type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kUpgradeCount)
    throw std::out_of_range("no upgrade of type " + std::to_string(index));
  return *AllUpgrades()[static_cast<std::size_t>(index)];
}

int PlayerData::GetPriceForUpgrade(Type type) const {
  const Upgrade& u = GetUpgradeOfType(type);
  std::int64_t bought = u.Level;
  if (!_isGlobal) {
    auto it = StartLevels.find(&u);
    bought -= it == StartLevels.end() ? 0 : it->second;
  }
  const float a = static_cast<float>(bought);
  return NumberFormat::RoundToInt(a * a + 10);
}

void PlayerData::EquipSkill(Skill& skill) {
  if (std::find(equippedSkills.begin(), equippedSkills.end(), &skill) != equippedSkills.end()) return;
  if (static_cast<std::int64_t>(equippedSkills.size()) >= skillSlotsBought) return;
  equippedSkills.push_back(&skill);
  OnEquipedSkillsChanged.Raise();
}

void PlayerData::UnequipSkill(SkillType skillType) {
  if (!IsSkillEquipped(skillType)) return;
  std::erase_if(equippedSkills, [skillType](const Skill* s) { return s->Type == skillType; });
  OnEquipedSkillsChanged.Raise();
}

bool PlayerData::IsSkillEquipped(SkillType skillType) const {
  return std::any_of(equippedSkills.begin(), equippedSkills.end(),
                     [skillType](const Skill* s) { return s->Type == skillType; });
}

void PlayerData::AddSkillSlot() {
  if (skillSlotsBought >= maxSkillSlots) return;
  ++skillSlotsBought;
  OnEquipedSkillsChanged.Raise();
}

void PlayerData::LoadGlobalData() {
  LoadData(kGlobalKey);
  _isGlobal = true;
}

void PlayerData::SaveGlobalData() const { SaveData(kGlobalKey); }

void PlayerData::LoadSessionData() {
  LoadData(kGlobalKey);
  _isGlobal = false;
  for (Upgrade* u : AllUpgrades()) StartLevels[u] = u->Level;
}

void PlayerData::SaveSessionData() const { SaveData(kSessionKey); }

void PlayerData::LoadData(const std::string& key) {
  if (std::unique_ptr<PlayerData> loaded = SaveSystem::Load<PlayerData>(key)) TakeOver(*loaded);
}

void PlayerData::SaveData(const std::string& key) const {
  SaveSystem::Save(*this, key);
  if (!engine::Prefs().WriteFailureOf(key).empty()) OnSaveFailed.Raise();
}

// The loaded groups replace ours as whole objects; the old ones are kept, not freed.
void PlayerData::TakeOver(PlayerData& loaded) {
  _replaced.push_back(std::make_unique<Replaced>(
      Replaced{std::move(damageUpgrades), std::move(defenceUpgrades), std::move(incomeUpgrades),
               std::move(skills), std::move(_loadedEquippedSkills)}));
  damageUpgrades = std::move(loaded.damageUpgrades);
  defenceUpgrades = std::move(loaded.defenceUpgrades);
  incomeUpgrades = std::move(loaded.incomeUpgrades);
  skills = std::move(loaded.skills);
  StartLevels.clear();
  equippedSkills = std::move(loaded.equippedSkills);
  _loadedEquippedSkills = std::move(loaded._loadedEquippedSkills);
  skillSlotsBought = loaded.skillSlotsBought;
  maxSkillSlots = loaded.maxSkillSlots;
  damageUpgradesRowsOpened = loaded.damageUpgradesRowsOpened;
  defenceUpgradesRowsOpened = loaded.defenceUpgradesRowsOpened;
  incomeUpgradesRowsOpened = loaded.incomeUpgradesRowsOpened;
  money = loaded.money;
  isShadowsEnabled = loaded.isShadowsEnabled;
  is60FPS = loaded.is60FPS;
  isFirstTime = loaded.isFirstTime;
}

}  // namespace SaveSystem
