#pragma once
#include "game/enemies/mob.h"

namespace Mob {

// Runs into the tower and explodes, dealing its damage once. Every death, shot down or
// exploded, leaves an explosion, shakes the camera and hides the mob at once.
//
// On the template, add MobAnimator before this component: hiding the object disables the
// components on it, and a handler removed during a raise is not called, so the animator must
// hear the death first to run the death sequence that removes the object.
class ExplosiveMob : public Mob {
 public:
  void SetExplosionTemplate(engine::GameObject* explosionTemplate);

  // The death handler subscribed to this mob's own OnDie. (Named apart from the inherited
  // OnDie callback, which a method of that name would hide.)
  void OnDieHandler();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::GameObject> _explosionTemplate;
};

}  // namespace Mob
