#include "game/abilities/holding_bonus_giver.h"

#include "game/progression/player_data.h"

using Type = SaveSystem::PlayerData::Type;

void HoldingBonusGiver::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

void HoldingBonusGiver::OnEnable() {
  if (!_playerData) return;
  _playerData->GetUpgradeOfType(Type::HoldingBonusFrequency).OnUpgrade.Add([this] { OnHoldingBonusChanged(); }, this);
  _playerData->GetUpgradeOfType(Type::HoldingBonus).OnUpgrade.Add([this] { OnHoldingBonusChanged(); }, this);
  OnHoldingBonusChanged();
}

void HoldingBonusGiver::OnDisable() {
  if (!_playerData) return;
  _playerData->GetUpgradeOfType(Type::HoldingBonusFrequency).OnUpgrade.RemoveOwner(this);
  _playerData->GetUpgradeOfType(Type::HoldingBonus).OnUpgrade.RemoveOwner(this);
}

void HoldingBonusGiver::OnHoldingBonusChanged() {
  if (_isStarted || !_playerData) return;
  if (_playerData->GetUpgradeOfType(Type::HoldingBonus).Value() > 0.f) {
    _isStarted = true;
    StartTask(StartHoldingBonus());
  }
}

engine::Task HoldingBonusGiver::StartHoldingBonus() {
  const float holdingBonus = _playerData->GetUpgradeOfType(Type::HoldingBonus).Value();
  const float holdingBonusFrequency = _playerData->GetUpgradeOfType(Type::HoldingBonusFrequency).Value();
  while (true) {
    const float ingots = _playerData->Ingots();
    _playerData->SetIngots(ingots + ingots * holdingBonus);
    co_await engine::WaitSeconds(holdingBonusFrequency);
  }
}
