/*
 * Switches an inventory cell between two views by the skill's level: above 0 shows the bought
 * view, otherwise the buy view. A purchase reaches it through the buy view's OnBuy while the cell
 * is enabled.
 */
#include "game/shops/inventory_item.h"

#include "engine/core/game_object.h"
#include "game/shops/buy_skill.h"

namespace SkillsShop {

void InventoryItem::Configure(engine::GameObject& bought, BuySkill& notBought,
                              SaveSystem::PlayerData::SkillType skillType) {
  _bought = bought;
  _notBought = notBought;
  _skillType = skillType;
}

void InventoryItem::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  Held();  // a type the catalogue lacks fails here, not at the first press
  UpdateView();
}

void InventoryItem::OnEnable() {
  if (BuySkill* notBought = _notBought.Get()) notBought->OnBuy.Add([this] { UpdateView(); }, this);
  UpdateView();
}

void InventoryItem::OnDisable() {
  if (BuySkill* notBought = _notBought.Get()) notBought->OnBuy.RemoveOwner(this);
}

void InventoryItem::UpdateView() {
  // OnEnable and Start also come here, so a call before Construct has to leave both views as they
  // are.
  if (!Held()) return;
  const bool bought = Held()->Level > 0;
  if (engine::GameObject* view = _bought.Get()) view->SetActive(bought);
  if (BuySkill* notBought = _notBought.Get()) notBought->GetGameObject().SetActive(!bought);
}

}  // namespace SkillsShop
