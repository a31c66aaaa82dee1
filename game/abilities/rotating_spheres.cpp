/*
 * Two upgrade handlers copy the record's values into members, and the frame update reads only
 * those. Enabling runs both handlers once, so levels bought earlier count before any new purchase.
 * The handlers use the record unchecked; OnEnable tests it before it subscribes or calls them.
 */
#include "game/abilities/rotating_spheres.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/progression/player_data.h"

void RotatingSpheres::Configure(const Setup& setup) { _spheres.assign(setup.spheres.begin(), setup.spheres.end()); }

void RotatingSpheres::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

void RotatingSpheres::OnEnable() {
  if (!_playerData) return;
  _playerData->GetUpgrade("SpheresCount").OnUpgrade.Add([this] { OnSpheresCountUpgrade(); }, this);
  _playerData->GetUpgrade("SpheresSpeed").OnUpgrade.Add([this] { OnSpheresSpeedUpgrade(); }, this);
  OnSpheresCountUpgrade();
  OnSpheresSpeedUpgrade();
}

void RotatingSpheres::OnDisable() {
  if (!_playerData) return;
  _playerData->GetUpgrade("SpheresCount").OnUpgrade.RemoveOwner(this);
  _playerData->GetUpgrade("SpheresSpeed").OnUpgrade.RemoveOwner(this);
}

void RotatingSpheres::OnSpheresCountUpgrade() {
  const float v = _playerData->GetUpgrade("SpheresCount").Value();
  // Ties round to even in the default mode: 2.5 is stored as 2, yet the loop below shows spheres
  // 0, 1 and 2, since 2.5 > 2.
  _spheresActivated = static_cast<int>(std::nearbyint(v));
  // Compared with the value itself, not the rounded count.
  for (std::size_t i = 0; i < _spheres.size(); ++i)
    if (engine::GameObject* sphere = _spheres[i].Get()) sphere->SetActive(v > static_cast<float>(i));
}

void RotatingSpheres::OnSpheresSpeedUpgrade() {
  _rotationSpeed = _playerData->GetUpgrade("SpheresSpeed").Value();
}

void RotatingSpheres::Update() {
  if (_spheresActivated == 0) return;
  const float degrees = _rotationSpeed * GetWorld().GetTime().DeltaTime();
  engine::Transform& t = GetTransform();
  // Multiplied on the right, the step turns about the object's own up axis; 90 degrees per second
  // over 0.02 s adds 1.8 degrees.
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), engine::kUp));
}
