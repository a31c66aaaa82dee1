/*
 * Builds the player's record from the catalogues, raises callbacks when currencies, slots or
 * equipped skills change, and moves the record to and from the key-value store. A load parses a
 * separate PlayerData whose groups TakeOver moves into this one, so pointers to the earlier
 * upgrades and skills end there. The kind of load also sets _isGlobal, which decides whether
 * prices count whole levels or those gained since StartLevels was filled. Loading and saving need
 * the constructor that takes a store.
 */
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

// Members initialise in declaration order and _kinds is declared after the others here, so `kinds`
// is still set while they read it.
PlayerData::PlayerData(std::shared_ptr<const Kinds> kinds)
    : upgrades(std::make_unique<Upgrades>(kinds->upgrades)),
      skills(std::make_unique<Skills>(kinds->skills)),
      maxDamageRows(kinds->upgrades.Rows(UpgradeGroup::Damage)),
      maxDefenceRows(kinds->upgrades.Rows(UpgradeGroup::Defence)),
      maxIncomeRows(kinds->upgrades.Rows(UpgradeGroup::Income)),
      _kinds(std::move(kinds)) {}

// Only the store's address is kept, so the store must outlive the record's loads and saves.
PlayerData::PlayerData(std::shared_ptr<const Kinds> kinds, engine::KeyValueStore& store)
    : PlayerData(std::move(kinds)) {
  _store = &store;
}

PlayerData::Upgrades::Upgrades(const UpgradeCatalogue& kinds) {
  const auto& rows = kinds.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) _all.push_back(std::make_unique<Upgrade>(rows[i], static_cast<int>(i)));
}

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
  std::map<SkillType, Skill*> all;
  for (std::size_t i = 0; i < skills->Size(); ++i) {
    const auto type = static_cast<SkillType>(i);
    all.emplace(type, &skills->At(type));
  }
  return all;
}

std::vector<PlayerData::Upgrade*> PlayerData::AllUpgrades() const {
  std::vector<Upgrade*> all;
  for (std::size_t i = 0; i < upgrades->Size(); ++i) all.push_back(&upgrades->At(i));
  return all;
}

PlayerData::Upgrade& PlayerData::GetUpgrade(std::string_view id) const {
  const std::size_t index = _kinds->upgrades.IndexOf(id);
  if (index >= upgrades->Size()) throw std::out_of_range("no upgrade \"" + std::string(id) + "\" in upgrades.json");
  return upgrades->At(index);
}

// The price is the square of the bought levels plus 10. At level 5 a global record asks 25 + 10 =
// 35; a session that started at level 3 counts 2 levels and asks 14.
int PlayerData::GetPriceForUpgrade(std::string_view id) const {
  const Upgrade& u = GetUpgrade(id);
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

// Matches by type, since after a load the entries are copies and not the objects in `skills`.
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
  // Must follow the load, which replaces the upgrades used as keys here and clears the map.
  for (Upgrade* u : AllUpgrades()) StartLevels[u] = u->Level;
}

void PlayerData::SaveSessionData() const { SaveData(kSessionKey); }

engine::KeyValueStore& PlayerData::Store() const {
  if (!_store) throw std::logic_error("this player record was made without a store to load from or save to");
  return *_store;
}

void PlayerData::LoadData(const std::string& key) {
  // A null result leaves the record as it was.
  if (std::unique_ptr<PlayerData> loaded = SaveSystem(Store()).Load<PlayerData>(key, _kinds)) TakeOver(*loaded);
}

// A refused write shows only in the store's failure text for the key, so it is asked for right
// after saving.
void PlayerData::SaveData(const std::string& key) const {
  SaveSystem(Store()).Save(*this, key);
  if (!Store().WriteFailureOf(key).empty()) OnSaveFailed.Raise();
}

// The loaded groups replace ours as whole objects, and the old ones go.
void PlayerData::TakeOver(PlayerData& loaded) {
  upgrades = std::move(loaded.upgrades);
  skills = std::move(loaded.skills);
  // The keys point at the upgrades just freed.
  StartLevels.clear();
  equippedSkills = std::move(loaded.equippedSkills);
  // Moving the vector leaves each Skill at its address, so the pointers taken over in
  // equippedSkills stay valid.
  _loadedEquippedSkills = std::move(loaded._loadedEquippedSkills);
  skillSlotsBought = loaded.skillSlotsBought;
  maxSkillSlots = loaded.maxSkillSlots;
  damageUpgradesRowsOpened = loaded.damageUpgradesRowsOpened;
  defenceUpgradesRowsOpened = loaded.defenceUpgradesRowsOpened;
  incomeUpgradesRowsOpened = loaded.incomeUpgradesRowsOpened;
  // Set directly, so OnMoneyChanged is not raised by a load.
  money = loaded.money;
  isShadowsEnabled = loaded.isShadowsEnabled;
  is60FPS = loaded.is60FPS;
  isFirstTime = loaded.isFirstTime;
}

}  // namespace SaveSystem
