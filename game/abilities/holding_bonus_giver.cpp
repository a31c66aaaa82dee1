/*
 * Enabling subscribes one start check to both upgrades and also runs it at once, so a bonus bought
 * earlier pays without a new purchase.
 */
#include "game/abilities/holding_bonus_giver.h"

#include "game/progression/player_data.h"

void HoldingBonusGiver::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

void HoldingBonusGiver::OnEnable() {
  if (!_playerData) return;
  _playerData->GetUpgrade("HoldingBonusFrequency").OnUpgrade.Add([this] { OnHoldingBonusChanged(); }, this);
  _playerData->GetUpgrade("HoldingBonus").OnUpgrade.Add([this] { OnHoldingBonusChanged(); }, this);
  OnHoldingBonusChanged();
}

void HoldingBonusGiver::OnDisable() {
  if (!_playerData) return;
  _playerData->GetUpgrade("HoldingBonusFrequency").OnUpgrade.RemoveOwner(this);
  _playerData->GetUpgrade("HoldingBonus").OnUpgrade.RemoveOwner(this);
}

void HoldingBonusGiver::OnHoldingBonusChanged() {
  // The flag is set once and never cleared, so later levels of either upgrade cannot start a
  // second payment loop.
  if (_isStarted || !_playerData) return;
  if (_playerData->GetUpgrade("HoldingBonus").Value() > 0.f) {
    _isStarted = true;
    StartTask(StartHoldingBonus());
  }
}

engine::Task HoldingBonusGiver::StartHoldingBonus() {
  const float holdingBonus = _playerData->GetUpgrade("HoldingBonus").Value();
  const float holdingBonusFrequency = _playerData->GetUpgrade("HoldingBonusFrequency").Value();
  while (true) {
    const float ingots = _playerData->Ingots();
    // Each payment is taken from the current amount: with 200 ingots and a bonus of 0.05 it adds
    // 10, and the next adds 10.5 to the 210.
    _playerData->SetIngots(ingots + ingots * holdingBonus);
    co_await engine::WaitSeconds(holdingBonusFrequency);
  }
}
