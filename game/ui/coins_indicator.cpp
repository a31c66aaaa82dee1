/*
 * Keeps a label on the player's money, listening to the record only while enabled.
 */
#include "game/ui/coins_indicator.h"

#include "engine/ui/text.h"
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"

void CoinsIndicator::OnEnable() {
  if (!_playerData) return;
  _playerData->OnMoneyChanged.Add([this] { OnMoneyChanged(); }, this);
  // Fills the label at once, which also catches up on changes missed while disabled.
  OnMoneyChanged();
}

void CoinsIndicator::OnDisable() {
  if (_playerData) _playerData->OnMoneyChanged.RemoveOwner(this);
}

void CoinsIndicator::OnMoneyChanged() {
  if (engine::Text* text = _text.Get()) text->SetText(NumberFormat::Abbreviated(_playerData->Money(), "0", 1e6));
}
