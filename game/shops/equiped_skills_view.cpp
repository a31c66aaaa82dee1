/*
 * Shows the bought skill slots with the icons of the equipped skills, and sells the next slot. The
 * number of slots bought drives both halves: it is the index of the next price and the count of
 * slots to show. While enabled, the view redraws everything through UpdateView when the equipped
 * skills or the money change; BuySkillSlot changes the record and leaves the redraw to those
 * events.
 */
#include "game/shops/equiped_skills_view.h"
#include "game/progression/number_format.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace SkillsShop {

namespace {
const engine::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const engine::Vec4 kRed{1.f, 0.f, 0.f, 1.f};
}  // namespace

void EquipedSkillsView::Configure(const Setup& setup) {
  _skillTypes = setup.skillTypes;
  _skillSprites = setup.skillSprites;
  _skillSlots.assign(setup.skillSlots.begin(), setup.skillSlots.end());
  _buySkillButton = setup.buySkillButton;
  _costText = setup.costText;
  _costPlate = setup.costPlate;
  _slotCosts = setup.slotCosts;
}

void EquipedSkillsView::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  // Added here and not in OnEnable, so it outlasts disabling; Configure must already have set the
  // button.
  if (engine::Button* buy = _buySkillButton.Get()) buy->OnClick.Add([this] { BuySkillSlot(); }, this);
}

void EquipedSkillsView::OnEnable() {
  if (!_playerData) return;
  _playerData->OnEquipedSkillsChanged.Add([this] { UpdateView(); }, this);
  _playerData->OnMoneyChanged.Add([this] { UpdateView(); }, this);
  UpdateView();
}

void EquipedSkillsView::OnDisable() {
  if (!_playerData) return;
  _playerData->OnEquipedSkillsChanged.RemoveOwner(this);
  _playerData->OnMoneyChanged.RemoveOwner(this);
}

// With three prices, 0 to 2 bought slots find an entry and 3 gives null. The pointer leads into
// _slotCosts and lasts only until that list is set again.
const int* EquipedSkillsView::SlotCost(int bought) const {
  if (bought < 0 || bought >= static_cast<int>(_slotCosts.size())) return nullptr;
  return &_slotCosts[static_cast<std::size_t>(bought)];
}

const Sprite* EquipedSkillsView::SpriteOf(SaveSystem::PlayerData::SkillType type) const {
  // Stops at the end of the shorter list, so a type without an icon gives null.
  for (std::size_t i = 0; i < _skillTypes.size() && i < _skillSprites.size(); ++i)
    if (_skillTypes[i] == type) return &_skillSprites[i];
  return nullptr;
}

void EquipedSkillsView::UpdateView() {
  const int n = _playerData->skillSlotsBought;
  const int* cost = SlotCost(n);
  engine::Button* buy = _buySkillButton.Get();
  // A price list too short for this count offers nothing rather than reading past its end.
  const bool offered = n < _playerData->maxSkillSlots && cost;
  if (buy) {
    buy->GetGameObject().SetActive(offered);
    // The slot limit plays no part here: at the limit the button is hidden, and BuySkillSlot
    // checks the limit itself.
    buy->SetInteractable(cost && _playerData->Money() >= static_cast<float>(*cost));
  }
  // No price for a slot that is not offered, wherever the label sits.
  if (engine::Text* text = _costText.Get()) text->SetText(offered ? NumberFormat::Abbreviated(*cost) : "");
  if (engine::GameObject* plate = _costPlate.Get()) plate->SetActive(offered);
  const auto& equipped = _playerData->equippedSkills;
  for (std::size_t i = 0; i < _skillSlots.size(); ++i) {
    SkillSlot* slot = _skillSlots[i].Get();
    if (!slot) continue;
    // Cleared before the tests below, so a slot whose skill is gone or has no icon does not keep
    // the old picture.
    slot->Clear();
    // With 2 slots bought, slots 0 and 1 show and the rest are hidden.
    const bool shown = static_cast<int>(i) < n;
    slot->GetGameObject().SetActive(shown);
    if (!shown || i >= equipped.size() || !equipped[i]) continue;
    if (const Sprite* sprite = SpriteOf(equipped[i]->Type)) slot->SetSkill(*sprite);
  }
  if (buy) buy->GetTransform().SetAsLastSibling();
  // Takes its answer from the button, so it must follow SetInteractable above; without a button
  // the price is red.
  if (engine::Text* text = _costText.Get()) text->SetColor(buy && buy->Interactable() ? kWhite : kRed);
}

void EquipedSkillsView::BuySkillSlot() {
  const int n = _playerData->skillSlotsBought;
  const int* cost = SlotCost(n);
  // Every condition is tested before money is taken, so a refused purchase changes nothing.
  if (!cost || _playerData->Money() < static_cast<float>(*cost) || n >= _playerData->maxSkillSlots) return;
  _playerData->SetMoney(_playerData->Money() - static_cast<float>(*cost));
  _playerData->AddSkillSlot();
  // Kept at once, like every other purchase: a slot bought just before quitting stays bought.
  _playerData->SaveGlobalData();
}

}  // namespace SkillsShop
