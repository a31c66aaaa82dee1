/*
 * Sells one skill for money and keeps its card up to date. Construct has to supply the record
 * before OnEnable, which otherwise subscribes to nothing. While the view is enabled, money changes
 * and level-ups both lead to OnUpgrade, which refreshes the button, and a press of the button runs
 * Buy.
 */
#include "game/shops/skill_card_text.h"
#include "game/shops/buy_skill.h"
#include "game/progression/number_format.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace SkillsShop {

void BuySkill::Configure(const Setup& setup) {
  _title = setup.title;
  _description = setup.description;
  _cost = setup.cost;
  _buyButton = setup.buyButton;
  _skillType = setup.skillType;
}

void BuySkill::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  Held();  // a type the catalogue lacks fails here, not at the first press
}

void BuySkill::OnEnable() {
  if (!_playerData || !Held()) return;
  _listening = true;
  Listen();
  _playerData->OnMoneyChanged.Add([this] { OnUpgrade(); }, this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.Add([this] { Buy(); }, this);
  OnUpgrade();
  if (engine::Text* title = _title.Get()) title->SetText(Held()->Name);
  if (engine::Text* description = _description.Get()) description->SetText(UI::SkillsShop::SkillDescription(_playerData->Catalogues().skills, *Held(), true));
  if (engine::Text* cost = _cost.Get()) cost->SetText(NumberFormat::Abbreviated(Held()->Cost()));
}

void BuySkill::OnDisable() {
  if (!_playerData || !Held()) return;
  _levelUps.Stop(this);
  _listening = false;
  _playerData->OnMoneyChanged.RemoveOwner(this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.RemoveOwner(this);
}

void BuySkill::Listen() {
  // OnUpgrade is public and can run while the view is disabled; the flag keeps it from renewing a
  // subscription that OnDisable has ended.
  if (_listening) _levelUps.Follow(Held(), this, [this] { OnUpgrade(); });
}

void BuySkill::OnUpgrade() {
  // After a load has replaced the skill, the next refresh moves the subscription to the new
  // object.
  Listen();
  if (engine::Button* button = _buyButton.Get())
    button->SetInteractable(_playerData->Money() >= static_cast<float>(Held()->Cost()) && Held()->Level < 1);
}

void BuySkill::Buy() {
  // Read once, so the price checked is the price taken: 120 money at a cost of 100 leaves 20.
  const float cost = static_cast<float>(Held()->Cost());
  if (_playerData->Money() < cost) return;
  if (Held()->Level > 0) return;
  _playerData->SetMoney(_playerData->Money() - cost);
  Held()->UpgradeLevel();
  // A skill bought while a slot is free goes into it: what was bought is ready to use.
  if (!_playerData->IsAllSlotsEquipped()) _playerData->EquipSkill(*Held());
  _playerData->SaveGlobalData();
  // Raised last because InventoryItem answers by deactivating this view.
  OnBuy.Raise();
}

}  // namespace SkillsShop
