/*
 * Holds what the mob kinds share: health and death, freezing, knock-back and the single walk
 * order. Configure fills the statistics, then Init refills the health and stores the tower and the
 * agent; without a tower the walk order is refused. Changes go out through callbacks, which the
 * sound, flash and animation components hear.
 */
#include "game/enemies/mob.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Mob {

void Mob::Configure(const Setup& setup) {
  WalkDistanceInAnimation = setup.walkDistanceInAnimation;
  _maxHealth = setup.maxHealth;
  _health = setup.maxHealth;
  _damage = setup.damage;
  _attackSpeed = setup.attackSpeed;
  _speed = setup.speed;
  _ingotReward = setup.ingotReward;
  _coinReward = setup.coinReward;
  _ice = setup.ice;
  if (setup.ice) setup.ice->SetActive(_isFrozen);
}

void Mob::Init(IDamagable& tower) {
  _health = _maxHealth;
  Tower = tower;
  Agent = GetComponent<engine::NavMeshAgent>();
}

bool Mob::IsTower(const engine::GameObject& object) const {
  const IDamagable* tower = Tower.Get();
  return tower && &tower->Transform().GetGameObject() == &object;
}

void Mob::TakeDamage(float damage) {
  if (_isDead) return;
  _health -= damage;
  if (_health <= 0.f) {
    Die();
    return;
  }
  // A killing hit has returned above, so it raises OnDie without these two.
  OnTakeDamage.Raise();
  OnHealthChanged.Raise();
}

void Mob::Die() {
  Unfreeze();
  // Set before the raise, so that handlers find IsDead true and further damage from them stops at
  // the check in TakeDamage.
  _isDead = true;
  OnDie.Raise();
}

void Mob::Heal(float /*heal*/) {}

void Mob::Attack(IDamagable& target) {
  if (_isDead || _isFrozen) return;
  target.TakeDamage(_damage);
  OnAttack.Raise();
}

void Mob::MultiplyHealth(float value) {
  _maxHealth *= value;
  _health *= value;
  OnHealthChanged.Raise();
}

void Mob::MultiplySpeed(float value) {
  _speed *= value;
  _attackSpeed *= value;
}

void Mob::MultiplyDamage(float value) { _damage *= value; }

void Mob::MultiplyIngotsReward(float value) { _ingotReward *= value; }

void Mob::Freeze(float time) {
  // A freeze during a freeze is ignored: it neither restarts nor lengthens the one running.
  if (_isDead || _isFrozen) return;
  _isFrozen = true;
  if (Agent) Agent->SetIsStopped(true);
  Invoke([this] { Unfreeze(); }, time);
  if (_ice) _ice->SetActive(true);
}

void Mob::Unfreeze() {
  _isFrozen = false;
  if (Agent) Agent->SetIsStopped(false);
  if (_ice) _ice->SetActive(false);
}

void Mob::Knockback(float force) {
  if (_isDead || !Agent) return;
  Agent->SetVelocity(Agent->Velocity() - GetTransform().Forward() * force);
}

void Mob::SetDestination(engine::Vec3 destination) {
  if (_isDestinationsSet || !Tower) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 toTower = Tower->Transform().Position() - t.Position();
  t.SetRotation(engine::HeadingRotation(engine::HeadingDegrees(toTower)));
  if (Agent) {
    Agent->SetDestination(destination);
    // The agent is given the speed here alone, so MultiplySpeed has to come before the first walk
    // order to change the walk.
    Agent->SetSpeed(_speed);
  }
  _isDestinationsSet = true;
}

float Mob::FrameTime() const { return GetWorld().GetTime().DeltaTime(); }

void Mob::StopAgent() {
  if (Agent) Agent->SetIsStopped(true);
}

}  // namespace Mob
