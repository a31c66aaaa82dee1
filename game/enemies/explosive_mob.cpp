#include "game/enemies/explosive_mob.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/tower/tower.h"

namespace Mob {

void ExplosiveMob::SetExplosionTemplate(engine::GameObject* explosionTemplate) {
  _explosionTemplate = explosionTemplate;
}

void ExplosiveMob::OnEnable() { OnDie.Add([this] { OnDieHandler(); }, this); }

void ExplosiveMob::OnDisable() { OnDie.RemoveOwner(this); }

void ExplosiveMob::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger()) return;
  if (other.GetGameObject().GetComponent<::Tower::Tower>()) CurrentState = State::Attacking;
}

void ExplosiveMob::Update() {
  if (IsDead() || !HasTower()) return;
  if (CurrentState == State::Moving) {
    SetDestination(Tower->Transform().Position());
    return;
  }
  Attack(*Tower);
  Die();
}

void ExplosiveMob::OnDieHandler() {
  if (engine::GameObject* explosion = _explosionTemplate.Get())
    GetScene().Instantiate(*explosion, GetTransform().Position(), engine::QuatIdentity());
  if (HasTower()) Tower->ShakeCamera(2.f);
  GetGameObject().SetActive(false);
}

}  // namespace Mob
