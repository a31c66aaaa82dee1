/*
 * Shows one bought skill and lets the player upgrade it or change whether it is equipped.
 * Construct needs Configure first, since it looks the skill up by type and hooks both buttons;
 * those hooks stay through disabling, while OnEnable and OnDisable add and drop the listeners for
 * money, equipped skills and level-ups. Those listeners all end in OnUpgrade, which redraws the
 * view from the current record. Upgrade and Equip change the record and save it afterwards.
 */
#include "game/shops/skill_card_text.h"
#include "game/shops/skills_shop_item.h"
#include "game/progression/number_format.h"

#include <string>

#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace SkillsShop {

void SkillsShopItem::Configure(const Setup& setup) {
  _title = setup.title;
  _description = setup.description;
  _cost = setup.cost;
  _equipButtonText = setup.equipButtonText;
  _equipButton = setup.equipButton;
  _upgradeButton = setup.upgradeButton;
  _skillType = setup.skillType;
}

void SkillsShopItem::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  Held();  // a type the catalogue lacks fails here, not at the first press
  if (engine::Button* upgrade = _upgradeButton.Get()) upgrade->OnClick.Add([this] { Upgrade(); }, this);
  if (engine::Button* equip = _equipButton.Get()) equip->OnClick.Add([this] { Equip(); }, this);
}

void SkillsShopItem::OnEnable() {
  if (!_playerData || !Held()) return;
  // Listen checks this flag, so a call to OnUpgrade while the view is disabled attaches no
  // listener.
  _listening = true;
  Listen();
  _playerData->OnMoneyChanged.Add([this] { OnUpgrade(); }, this);
  _playerData->OnEquipedSkillsChanged.Add([this] { OnUpgrade(); }, this);
  OnUpgrade();
}

void SkillsShopItem::OnDisable() {
  if (!_playerData || !Held()) return;
  _levelUps.Stop(this);
  _listening = false;
  _playerData->OnMoneyChanged.RemoveOwner(this);
  _playerData->OnEquipedSkillsChanged.RemoveOwner(this);
}

// A full row blocks only skills that are not in it: with 3 slots bought and 3 skills equipped, an
// equipped skill can still be taken off, but another cannot be put on.
bool SkillsShopItem::IsThereNoAvailableSlots() const {
  return _playerData->skillSlotsBought == static_cast<int>(_playerData->equippedSkills.size()) && !IsEquipped();
}

void SkillsShopItem::Listen() {
  if (_listening) _levelUps.Follow(Held(), this, [this] { OnUpgrade(); });
}

void SkillsShopItem::OnUpgrade() {
  Listen();
  const bool atMax = Held()->Level >= Held()->MaxLevel;
  if (engine::Text* title = _title.Get())
    title->SetText(Held()->Name + " " + std::to_string(Held()->Level) + "/" + std::to_string(Held()->MaxLevel));
  if (engine::Text* description = _description.Get()) description->SetText(UI::SkillsShop::SkillDescription(_playerData->Catalogues().skills, *Held()));
  if (engine::Text* cost = _cost.Get()) cost->SetText(atMax ? "MAX" : NumberFormat::Abbreviated(Held()->Cost()));
  if (engine::Button* upgrade = _upgradeButton.Get())
    upgrade->SetInteractable(_playerData->Money() >= static_cast<float>(Held()->Cost()) && !atMax);
  const bool equipped = IsEquipped();
  if (engine::Text* label = _equipButtonText.Get()) label->SetText(equipped ? "Unequip" : "Equip");
  if (engine::Button* equip = _equipButton.Get()) equip->SetInteractable(!IsThereNoAvailableSlots());
  engine::Log::Debug("Is " + Held()->Name + " equipped: " + (equipped ? "True" : "False"));
}

void SkillsShopItem::Upgrade() {
  if (Held()->Level >= Held()->MaxLevel) return;
  // Kept from before the level-up, so the sum checked is the sum charged.
  const float cost = static_cast<float>(Held()->Cost());
  if (_playerData->Money() < cost) return;
  _playerData->SetMoney(_playerData->Money() - cost);
  Held()->UpgradeLevel();
  // Saved last, so the stored data holds both the payment and the new level.
  _playerData->SaveGlobalData();
}

void SkillsShopItem::Equip() {
  if (IsEquipped())
    _playerData->UnequipSkill(_skillType);
  else
    _playerData->EquipSkill(*Held());
  _playerData->SaveGlobalData();
}

}  // namespace SkillsShop
