#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/combat/i_attacker.h"
#include "game/combat/i_damagable.h"
#include "game/combat/ricochet_marks.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace Mob {

// Common base of every enemy: statistics, damage and death, freezing and knock-back, the walk
// order and the attack. The kinds (MeleeMob, ShootingMob, ExplosiveMob) add the frame step.
class Mob : public engine::Component, public IDamagable, public IAttacker {
 public:
  enum class State { Moving = 0, Attacking = 1 };

  // Scene data of a template: its statistics (from the game data) and its ice shell, set by the
  // scene builder in the template's recipe.
  struct Setup {
    float walkDistanceInAnimation = 1.25f;
    float maxHealth = 10.f;
    float damage = 1.f;
    float attackSpeed = 1.f;  // seconds between two attacks
    float speed = 3.f;
    float ingotReward = 1.f;
    float coinReward = 1.f;
    engine::GameObject* ice = nullptr;  // shown while frozen; hidden here until a freeze
  };

  void Configure(const Setup& setup);

  // Called once by the wave right after the mob is created, with the tower to walk to and attack.
  void Init(IDamagable& tower);

  // IDamagable
  void TakeDamage(float damage) override;
  void Die() override;
  void Heal(float heal) override;
  engine::Transform& Transform() const override { return GetTransform(); }
  bool IsAlive() const override { return !_isDead; }
  float Health() const override { return _health; }
  const engine::Life& LifeOf() const override { return Component::LifeOf(); }

  // IAttacker
  void Attack(IDamagable& target) override;

  // Difficulty factors, applied once per mob before its first frame.
  void MultiplyHealth(float value);
  void MultiplySpeed(float value);
  void MultiplyDamage(float value);
  void MultiplyIngotsReward(float value);

  void Freeze(float time);
  void Knockback(float force);

  bool IsDead() const { return _isDead; }
  bool IsFrozen() const { return _isFrozen; }
  float MaxHealth() const { return _maxHealth; }
  float Damage() const { return _damage; }
  float AttackSpeed() const { return _attackSpeed; }
  float Speed() const { return _speed; }
  float IngotReward() const { return _ingotReward; }
  float CoinReward() const { return _coinReward; }
  // Playback rate of the walk animation that matches the walking speed.
  float AnimationSpeed() const { return _speed / WalkDistanceInAnimation; }
  State GetCurrentState() const { return CurrentState; }

  engine::Callback<> OnTakeDamage;
  engine::Callback<> OnDie;
  engine::Callback<> OnAttack;
  engine::Callback<> OnHealthChanged;

  // Kept by the tower's chains: each sets its bit on the mobs it strikes and clears it as it ends.
  ::Tower::RicochetMarks ricochetMarks;

 protected:
  // Given once per mob; later calls change nothing.
  void SetDestination(engine::Vec3 destination);
  // Game time of the last frame: game speed scales it, a pause makes it 0.
  float FrameTime() const;
  bool HasTower() const { return static_cast<bool>(Tower); }
  bool IsTower(const engine::GameObject& object) const;
  void StopAgent();

  State CurrentState = State::Moving;
  engine::Ref<IDamagable> Tower;
  engine::Ref<engine::NavMeshAgent> Agent;
  float WalkDistanceInAnimation = 1.25f;

 private:
  void Unfreeze();

  float _maxHealth = 10.f;
  float _health = 10.f;
  float _damage = 1.f;
  float _attackSpeed = 1.f;
  float _speed = 3.f;
  float _ingotReward = 1.f;
  float _coinReward = 1.f;
  engine::Ref<engine::GameObject> _ice;
  bool _isDead = false;
  bool _isFrozen = false;
  bool _isDestinationsSet = false;
};

}  // namespace Mob
