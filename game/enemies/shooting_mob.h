#pragma once
#include "engine/tasks/task.h"
#include "game/enemies/mob.h"

class Arrow;
class Bow;

namespace Mob {

// Draws its bow while it approaches once it meets any collider of the tower, then stands and
// shoots. The damage lands at the release; the arrow only shows the shot.
class ShootingMob : public Mob {
 public:
  // The kind's own scene data, beside the statistics every mob takes: the arrow made for every
  // shot, where it appears, the bow.
  struct Setup {
    Arrow* arrowTemplate = nullptr;
    engine::GameObject* arrowSpawnPoint = nullptr;
    Bow* bow = nullptr;
  };

  using Mob::Configure;
  void Configure(const Setup& setup);

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Task ChangeToAttack();
  void AttackStep();
  void SetBowTension(float tension);

  engine::Ref<Arrow> _arrowTemplate;
  engine::Ref<engine::GameObject> _arrowSpawnPoint;
  engine::Ref<Bow> _bow;
  float _attackTimer = 0.f;
};

}  // namespace Mob
