/*
 * Walks until a solid collider of the tower is touched, then strikes on a timer that starts from
 * zero, so the first hit waits a full interval too.
 */
#include "game/enemies/melee_mob.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace Mob {

void MeleeMob::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger()) return;
  if (IsTower(other.GetGameObject())) CurrentState = State::Attacking;
}

void MeleeMob::Update() {
  if (IsDead() || !HasTower()) return;
  if (CurrentState == State::Attacking)
    AttackStep();
  else
    SetDestination(Tower->Transform().Position());
}

void MeleeMob::AttackStep() {
  // Repeated each frame, because a thaw sets the agent moving again.
  StopAgent();
  _attackTimer += FrameTime();
  if (_attackTimer < AttackSpeed()) return;
  _attackTimer = 0.f;
  Attack(*Tower);
}

}  // namespace Mob
