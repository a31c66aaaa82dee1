/*
 * Runs the mob through two phases that share one attack timer. Meeting a collider of the tower
 * starts a task that draws the bow while Update goes on walking; once the draw is full the state
 * changes, and AttackStep stands, shoots and draws anew.
 */
#include "game/enemies/shooting_mob.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/combat/arrow.h"
#include "game/combat/bow.h"

namespace Mob {

void ShootingMob::Configure(const Setup& setup) {
  _arrowTemplate = setup.arrowTemplate;
  _arrowSpawnPoint = setup.arrowSpawnPoint;
  _bow = setup.bow;
}

void ShootingMob::OnTriggerEnter(engine::Collider& other) {
  // The tower's range volume counts too, so the draw starts well before the body is reached.
  if (IsTower(other.GetGameObject())) StartTask(ChangeToAttack());
}

engine::Task ShootingMob::ChangeToAttack() {
  while (_attackTimer < AttackSpeed()) {
    _attackTimer += FrameTime();
    // The tension is the share of the interval gone by: 0.5 s of a 2 s interval gives 0.25.
    SetBowTension(_attackTimer / AttackSpeed());
    co_await engine::NextFrame();
  }
  // The timer is left full, so the first AttackStep shoots at once; later shots wait a whole
  // interval.
  CurrentState = State::Attacking;
}

void ShootingMob::Update() {
  if (IsDead() || !HasTower()) return;
  if (CurrentState == State::Attacking)
    AttackStep();
  else
    SetDestination(Tower->Transform().Position());
}

void ShootingMob::AttackStep() {
  StopAgent();
  _attackTimer += FrameTime();
  SetBowTension(_attackTimer / AttackSpeed());
  if (_attackTimer < AttackSpeed()) return;
  _attackTimer = 0.f;
  Attack(*Tower);
  if (Arrow* templ = _arrowTemplate.Get()) {
    // Without a spawn point the arrow starts from the mob's own position.
    const engine::Vec3 from = _arrowSpawnPoint ? _arrowSpawnPoint->GetTransform().Position()
                                               : GetTransform().Position();
    Arrow& arrow = GetScene().Instantiate(*templ, from, engine::QuatIdentity());
    arrow.SetTarget(Tower->Transform());
  }
  SetBowTension(0.f);
}

void ShootingMob::SetBowTension(float tension) {
  if (Bow* bow = _bow.Get()) bow->SetTension(tension);
}

}  // namespace Mob
