#pragma once
// The ring of spheres round the tower: as many shown as the SpheresCount upgrade says, turning
// about the vertical axis at SpheresSpeed degrees per second; both follow purchases at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace SaveSystem {
class PlayerData;
}

class RotatingSpheres : public engine::Component {
 public:
  // Scene data: the spheres, in the order they are switched on.
  // Scene data.
  struct Setup {
    std::vector<engine::GameObject*> spheres;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnSpheresCountUpgrade();
  void OnSpheresSpeedUpgrade();

  int SpheresActivated() const { return _spheresActivated; }
  float RotationSpeed() const { return _rotationSpeed; }

 private:
  std::vector<engine::Ref<engine::GameObject>> _spheres;
  SaveSystem::PlayerData* _playerData = nullptr;
  int _spheresActivated = 0;
  float _rotationSpeed = 1.f;
};
