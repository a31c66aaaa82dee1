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
  _skill = playerData.AllSkills().at(_skillType);
}

void BuySkill::OnEnable() {
  if (!_playerData || !_skill) return;
  _skill->OnUpgrade.Add([this] { OnUpgrade(); }, this);
  _playerData->OnMoneyChanged.Add([this] { OnUpgrade(); }, this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.Add([this] { Buy(); }, this);
  OnUpgrade();
  if (engine::Text* title = _title.Get()) title->SetText(_skill->Name);
  if (engine::Text* description = _description.Get()) description->SetText(UI::SkillsShop::SkillDescription(_playerData->Catalogues().skills, *_skill, true));
  if (engine::Text* cost = _cost.Get()) cost->SetText(NumberFormat::Abbreviated(_skill->Cost()));
}

void BuySkill::OnDisable() {
  if (!_playerData || !_skill) return;
  _skill->OnUpgrade.RemoveOwner(this);
  _playerData->OnMoneyChanged.RemoveOwner(this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.RemoveOwner(this);
}

void BuySkill::OnUpgrade() {
  if (engine::Button* button = _buyButton.Get())
    button->SetInteractable(_playerData->Money() >= static_cast<float>(_skill->Cost()) && _skill->Level < 1);
}

void BuySkill::Buy() {
  const float cost = static_cast<float>(_skill->Cost());
  if (_playerData->Money() < cost) return;
  if (_skill->Level > 0) return;
  _playerData->SetMoney(_playerData->Money() - cost);
  _skill->UpgradeLevel();
  // A skill bought while a slot is free goes into it: what was bought is ready to use.
  if (!_playerData->IsAllSlotsEquipped()) _playerData->EquipSkill(*_skill);
  _playerData->SaveGlobalData();
  OnBuy.Raise();
}

}  // namespace SkillsShop
