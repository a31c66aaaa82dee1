#pragma once
#include "game/enemies/mob.h"

namespace Mob {

// Runs into the tower and explodes, dealing its damage once. Every death, shot down or
// exploded, leaves an explosion, shakes the camera and hides the mob at once.
//
// Hiding the object disables the components on it, the MobAnimator too, during the death's
// raise; the animator still hears that death (a raise reaches every handler present when it
// began) and runs the death sequence that removes the object, whichever was added first.
class ExplosiveMob : public Mob {
 public:
  // The kind's own scene data, beside the statistics every mob takes.
  struct Setup {
    engine::GameObject* explosionTemplate = nullptr;
  };

  using Mob::Configure;
  void Configure(const Setup& setup);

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
