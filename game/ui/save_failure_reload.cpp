/*
 * Reloads the current scene by name when the player record reports a failed save, provided an
 * Update has already run on this component.
 */
#include "game/ui/save_failure_reload.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/progression/player_data.h"

void SaveFailureReload::OnEnable() {
  if (_playerData) _playerData->OnSaveFailed.Add([this] { OnSaveFailed(); }, this);
}

void SaveFailureReload::OnDisable() {
  if (_playerData) _playerData->OnSaveFailed.RemoveOwner(this);
}

void SaveFailureReload::OnSaveFailed() {
  if (_armed) GetWorld().Scenes().LoadScene(GetScene().Name());
}
