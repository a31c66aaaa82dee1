/*
 * Walks the mob to the tower until it touches a solid collider there; the next Update then calls
 * Attack once and Die. The blast hangs on OnDie, so a mob shot down on the way explodes by the
 * same handler.
 */
#include "game/enemies/explosive_mob.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/services/virtual_camera.h"

namespace Mob {

void ExplosiveMob::Configure(const Setup& setup) { _explosionTemplate = setup.explosionTemplate; }

void ExplosiveMob::OnEnable() { OnDie.Add([this] { OnDieHandler(); }, this); }

void ExplosiveMob::OnDisable() { OnDie.RemoveOwner(this); }

void ExplosiveMob::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger()) return;
  if (IsTower(other.GetGameObject())) CurrentState = State::Attacking;
}

void ExplosiveMob::Update() {
  if (IsDead() || !HasTower()) return;
  if (CurrentState == State::Moving) {
    SetDestination(Tower->Transform().Position());
    return;
  }
  // Attack has to come before Die: it does nothing for a mob already marked dead, so the other
  // order would lose the damage.
  Attack(*Tower);
  Die();
}

void ExplosiveMob::OnDieHandler() {
  if (engine::GameObject* explosion = _explosionTemplate.Get())
    GetScene().Instantiate(*explosion, GetTransform().Position(), engine::QuatIdentity());
  // The blast jolts the view the tower's own hits shake; the mob knows the tower only as a target.
  if (HasTower())
    if (auto* source = GetScene().FindComponent<engine::CameraImpulseSource>()) source->GenerateImpulse(2.f);
  GetGameObject().SetActive(false);
}

}  // namespace Mob
