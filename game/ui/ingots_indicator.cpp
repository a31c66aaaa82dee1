/*
 * Keeps a label on the player's ingots, listening to the record only while enabled.
 */
#include "game/ui/ingots_indicator.h"

#include "engine/ui/text.h"
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"

void IngotsIndicator::OnEnable() {
  // Without a record no handler is bound, so the handler can use the pointer unchecked.
  if (!_playerData) return;
  _playerData->OnIngotsChanged.Add([this] { OnIngotsChanged(); }, this);
  OnIngotsChanged();
}

void IngotsIndicator::OnDisable() {
  if (_playerData) _playerData->OnIngotsChanged.RemoveOwner(this);
}

void IngotsIndicator::OnIngotsChanged() {
  if (engine::Text* text = _text.Get()) text->SetText(NumberFormat::Abbreviated(_playerData->Ingots(), "0.0", 1e5));
}
