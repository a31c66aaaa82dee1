#pragma once
#include "engine/core/ref.h"
#include "game/combat/i_damagable.h"

// One computed attack, copied by value. Target reads as null when the attack was computed
// without one, or once the target's object is gone.
struct AttackData {
  AttackData(float damage, bool isCritical, engine::Ref<IDamagable> target)
      : Damage(damage), IsCritical(isCritical), Target(target) {}

  float Damage;
  bool IsCritical;
  engine::Ref<IDamagable> Target;
};
