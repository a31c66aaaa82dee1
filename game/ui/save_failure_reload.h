#pragma once
// In the main menu, a purchase or a setting the store refused to keep must not look done: the
// menu is built again from the stored record, and the notice says why.
#include "engine/core/component.h"

namespace SaveSystem {
class PlayerData;
}

class SaveFailureReload : public engine::Component {
 public:
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }
  void OnEnable() override;
  void OnDisable() override;
  // Arms once the menu's first frame has run: a write refused while the menu starts (the
  // guide clearing its flag) changed nothing the player did, and reloading would only repeat it.
  void Update() override { _armed = true; }

 private:
  void OnSaveFailed();

  SaveSystem::PlayerData* _playerData = nullptr;
  bool _armed = false;
};
