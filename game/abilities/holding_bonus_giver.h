#pragma once
// Interest on held ingots: once the HoldingBonus upgrade is positive, that fraction of the
// ingots held is added at once and again after every HoldingBonusFrequency seconds of game
// time, with the two values of the moment the payments began.
#include "engine/core/component.h"
#include "engine/tasks/task.h"

namespace SaveSystem {
class PlayerData;
}

class HoldingBonusGiver : public engine::Component {
 public:
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  // The start check, run on enabling and after each level of either upgrade.
  void OnHoldingBonusChanged();
  engine::Task StartHoldingBonus();

  bool IsStarted() const { return _isStarted; }

 private:
  SaveSystem::PlayerData* _playerData = nullptr;
  bool _isStarted = false;
};
