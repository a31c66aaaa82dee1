/*
 * Keeps one shop card in step with the player's record and sells the next level of its upgrade.
 * Configure and Construct must run before OnEnable, which does nothing without player data. While
 * enabled, changes of money or ingots and level-ups of the upgrade all lead to OnUpgrade, which
 * redraws the whole card, and a click leads to Buy. The _isMainMenu flag picks the currency and
 * whether a purchase is saved.
 */
#include "game/shops/session_shop_item.h"
#include "game/progression/number_format.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shops/upgrade_card_text.h"

namespace UI::SessionShop {

using SaveSystem::PlayerData;

void SessionShopItem::Configure(const Setup& setup) {
  _id = setup.id;
  _title = setup.title;
  _price = setup.price;
  _value = setup.value;
  _buyButton = setup.buyButton;
  _isMainMenu = setup.isMainMenu;
}

void SessionShopItem::Construct(PlayerData& playerData) { _playerData = &playerData; }

void SessionShopItem::OnEnable() {
  if (!_playerData) return;
  // Listen follows nothing until this flag is set, so it goes first.
  _listening = true;
  Listen();
  _playerData->OnIngotsChanged.Add([this] { OnUpgrade(); }, this);
  _playerData->OnMoneyChanged.Add([this] { OnUpgrade(); }, this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.Add([this] { Buy(); }, this);
  OnUpgrade();
}

void SessionShopItem::OnDisable() {
  if (!_playerData) return;
  _levelUps.Stop(this);
  _listening = false;
  _playerData->OnIngotsChanged.RemoveOwner(this);
  _playerData->OnMoneyChanged.RemoveOwner(this);
  if (engine::Button* button = _buyButton.Get()) button->OnClick.RemoveOwner(this);
}

float SessionShopItem::CurrentCurrency() const {
  return _isMainMenu ? _playerData->Money() : _playerData->Ingots();
}

void SessionShopItem::Listen() {
  if (_listening) _levelUps.Follow(&Upgrade(), this, [this] { OnUpgrade(); });
}

void SessionShopItem::OnUpgrade() {
  Listen();
  const int price = _playerData->GetPriceForUpgrade(_id);
  const PlayerData::Upgrade& upgrade = Upgrade();
  const bool atCap = upgrade.IsMaxLevel();
  if (engine::Text* title = _title.Get()) title->SetText(UpgradeCardTitle(upgrade));
  if (engine::Text* value = _value.Get()) value->SetText(UpgradeCardValue(upgrade));
  // An exact balance is enough: with a price of 100, a balance of 100 can buy and 99 cannot.
  const bool buyable = CurrentCurrency() >= static_cast<float>(price) && !atCap;
  if (engine::Button* button = _buyButton.Get()) button->SetInteractable(buyable);
  if (engine::Text* label = _price.Get()) {
    label->SetText(atCap ? "MAX" : NumberFormat::Abbreviated(price));
    label->SetColor(buyable ? kBuyable : kNotBuyable);
  }
}

void SessionShopItem::Buy() {
  // The price is taken before the level rises, so the sum checked is the sum charged. The checks
  // are made again here, so a click cannot overspend or pass the cap whatever the button last
  // showed.
  const int price = _playerData->GetPriceForUpgrade(_id);
  if (CurrentCurrency() < static_cast<float>(price) || Upgrade().IsMaxLevel()) return;
  if (_isMainMenu) _playerData->SetMoney(_playerData->Money() - static_cast<float>(price));
  else _playerData->SetIngots(_playerData->Ingots() - static_cast<float>(price));
  Upgrade().UpgradeLevel();
  if (_isMainMenu) _playerData->SaveGlobalData();
}

}  // namespace UI::SessionShop
