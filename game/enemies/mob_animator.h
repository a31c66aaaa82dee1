#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace Mob {

class Mob;

// Bridges a mob and its animation controller, and runs the death sequence that settles the body
// on the ground, sinks it and removes the mob's object 4 seconds after death.
class MobAnimator : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* dieRayOrigin = nullptr;  // start of the downward ground probe at death
  };

  void Configure(const Setup& setup);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAttackHandler();
  void OnTakeDamageHandler();
  void OnDieHandler();
  void SettleOnGround();

  engine::Ref<engine::GameObject> _dieRayOrigin;
  engine::Ref<Mob> _mob;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  bool _isDeadAnimationPlayed = false;
};

}  // namespace Mob
