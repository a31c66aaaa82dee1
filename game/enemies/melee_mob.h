#pragma once
#include "game/enemies/mob.h"

namespace Mob {

// Walks up to the tower and strikes it once per attack interval after touching its body.
class MeleeMob : public Mob {
 public:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void AttackStep();

  float _attackTimer = 0.f;
};

}  // namespace Mob
