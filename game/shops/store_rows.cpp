/*
 * Shows as many entries of a tab as the player's unlocked rows allow and sells the next row. The
 * unlocked count lives in the player data, one field per RowType, and UnlockedRows hands out its
 * address so that UpdateView reads and BuyMore writes the same number. After Construct, OnEnable
 * hooks the buy button and both currency events; the events and Start lead to UpdateView, which
 * refreshes rows and box together.
 */
#include "game/shops/store_rows.h"
#include "game/progression/number_format.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"

namespace MenuShop {

void StoreRows::Configure(const Setup& setup) {
  _rows.assign(setup.rows.begin(), setup.rows.end());
  _rowType = setup.rowType;
  _canBuy = setup.canBuy;
  _buyMoreBox = setup.buyMoreBox;
  _buyMoreButton = setup.buyMoreButton;
  _costText = setup.costText;
  _buyMoreTitleText = setup.buyMoreTitleText;
  _prices = setup.prices;
  _rowsNames = setup.rowsNames;
}

void StoreRows::OnEnable() {
  if (!_playerData) return;
  if (engine::Button* button = _buyMoreButton.Get()) button->OnClick.Add([this] { BuyMore(); }, this);
  _playerData->OnMoneyChanged.Add([this] { UpdateView(); }, this);
  _playerData->OnIngotsChanged.Add([this] { UpdateView(); }, this);
  // A tab hidden while the money changed would otherwise offer a row against the old balance.
  UpdateView();
}

void StoreRows::OnDisable() {
  if (!_playerData) return;
  if (engine::Button* button = _buyMoreButton.Get()) button->OnClick.RemoveOwner(this);
  _playerData->OnMoneyChanged.RemoveOwner(this);
  _playerData->OnIngotsChanged.RemoveOwner(this);
}

int* StoreRows::UnlockedRows() const {
  switch (_rowType) {
    case RowType::Damage: return &_playerData->damageUpgradesRowsOpened;
    case RowType::Defence: return &_playerData->defenceUpgradesRowsOpened;
    case RowType::Income: return &_playerData->incomeUpgradesRowsOpened;
  }
  return nullptr;
}

int StoreRows::RowLimit() const {
  switch (_rowType) {
    case RowType::Damage: return _playerData->maxDamageRows;
    case RowType::Defence: return _playerData->maxDefenceRows;
    case RowType::Income: return _playerData->maxIncomeRows;
  }
  // With a limit of 0, no count of 1 or more is below it, so nothing is offered.
  return 0;
}

void StoreRows::UpdateView() {
  if (!_playerData) return;
  const int* unlocked = UnlockedRows();
  const int n = unlocked ? *unlocked : 1;
  // A row count the scene has no price or name for cannot be offered (stored data from
  // elsewhere may hold one).
  const bool priced = n >= 1 && static_cast<std::size_t>(n) <= std::min(_prices.size(), _rowsNames.size());
  bool unlockable = false;
  if (_canBuy) {
    // The limit is the last count that can be reached: with a limit of 4, a player at 3 is offered
    // the fourth row and a player at 4 gets no box.
    unlockable = unlocked && n < RowLimit() && priced;
    if (engine::GameObject* box = _buyMoreBox.Get()) box->SetActive(unlockable);
  }
  // With n = 3 this turns on entries 0 to 5 and turns off the rest; the product is taken in long
  // long so that a huge stored count cannot overflow int.
  for (std::size_t i = 0; i < _rows.size(); ++i)
    if (engine::GameObject* row = _rows[i].Get()) row->SetActive(static_cast<long long>(i) < 2LL * n);
  if (!_canBuy || !unlockable) return;
  // Prices and names begin with the second row: with n = 1, index 0 belongs to row 2.
  const auto next = static_cast<std::size_t>(n - 1);
  if (engine::GameObject* box = _buyMoreBox.Get()) box->GetTransform().SetAsLastSibling();
  if (engine::Button* button = _buyMoreButton.Get())
    button->SetInteractable(_playerData->Money() >= static_cast<float>(_prices[next]));
  if (engine::Text* cost = _costText.Get()) cost->SetText(NumberFormat::Abbreviated(_prices[next]));
  if (engine::Text* title = _buyMoreTitleText.Get()) title->SetText("Unlock " + _rowsNames[next]);
}

void StoreRows::BuyMore() {
  if (int* unlocked = UnlockedRows()) {
    const int n = *unlocked;
    const bool priced = n >= 1 && static_cast<std::size_t>(n) <= _prices.size();
    if (priced && n < RowLimit()) {
      const auto price = static_cast<float>(_prices[static_cast<std::size_t>(n - 1)]);
      // The count goes up before SetMoney, so a view refreshed by the money change already sees
      // the new row and the next price.
      if (_playerData->Money() >= price) {
        *unlocked = n + 1;
        _playerData->SetMoney(std::max(_playerData->Money() - price, 0.f));
      }
    }
  }
  _playerData->SaveGlobalData();
}

}  // namespace MenuShop
