#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/combat/hit_flash.h"

namespace engine {
class GameObject;
class Visual;
}  // namespace engine

namespace Tower {

class Tower;

// What the player sees of the tower being struck: its stone flashes red and the camera gives a
// small jolt (at most one per `shakeInterval`, so a crowd at the door does not blur the view);
// under a shield that takes the whole blow it flashes pale blue without the jolt; when it dies,
// its look topples over. Changes nothing of the fight.
class TowerHitFeedback : public engine::Component {
 public:
  struct Setup {
    // The visuals that flash: the stone, not the archer.
    std::vector<engine::Visual*> stone;
    // The object that carries the whole look and falls at the tower's death.
    engine::GameObject* look = nullptr;
    float shakeStrength = 1.5f;
    float shakeInterval = 0.5f;
    float fallDuration = 1.2f;
  };

  void Configure(const Setup& setup);
  bool IsFlashing() const { return _flash.IsFlashing(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnStruck();
  void Fall();

  engine::Ref<Tower> _tower;
  engine::Ref<engine::GameObject> _look;
  HitFlash _flash{{{1.f, 0.25f, 0.2f, 1.f}, 0.6f, 0.3f}};
  float _shakeStrength = 1.5f;
  float _shakeInterval = 0.5f;
  float _fallDuration = 1.2f;
  float _sinceShake = 1e9f;
};

}  // namespace Tower
