/*
 * Passes a mob's attacks, hits and death on to its animator and, at death, takes over the body.
 * Awake finds the components that OnEnable subscribes to. The death handler stops the agent,
 * settles the body on the ground and queues the sinking, whose completion destroys the object.
 */
#include "game/enemies/mob_animator.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween_functions.h"
#include "game/enemies/mob.h"

namespace Mob {

namespace {
constexpr float kGroundProbeLength = 10.f;
constexpr float kSettleSeconds = 0.5f;
// Counted from death, as the delay of the sinking. It must stay longer than kSettleSeconds, since
// both tweens move the same height: settling ends at 0.5 s, sinking runs from 3 s to 4 s.
constexpr float kLieSeconds = 3.f;
constexpr float kSinkSeconds = 1.f;
constexpr float kSunkHeight = -10.f;
}  // namespace

void MobAnimator::Configure(const Setup& setup) { _dieRayOrigin = setup.dieRayOrigin; }

void MobAnimator::Awake() {
  _mob = GetComponent<Mob>();
  _animator = GetComponent<engine::Animator>();
  _navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (_animator && _mob) _animator->SetSpeed(_mob->AnimationSpeed());
}

void MobAnimator::OnEnable() {
  if (!_mob) return;
  _mob->OnAttack.Add([this] { OnAttackHandler(); }, this);
  _mob->OnTakeDamage.Add([this] { OnTakeDamageHandler(); }, this);
  _mob->OnDie.Add([this] { OnDieHandler(); }, this);
}

void MobAnimator::OnDisable() {
  if (!_mob) return;
  _mob->OnAttack.RemoveOwner(this);
  _mob->OnTakeDamage.RemoveOwner(this);
  _mob->OnDie.RemoveOwner(this);
}

void MobAnimator::OnAttackHandler() {
  if (!_mob->IsDead() && _animator) _animator->SetTrigger("Attack");
}

void MobAnimator::OnTakeDamageHandler() {
  if (!_mob->IsDead() && _animator) _animator->SetTrigger("TakeDamage");
}

void MobAnimator::OnDieHandler() {
  // OnDie can be raised again for a dead mob; a second pass would queue another sinking and
  // another Destroy.
  if (_isDeadAnimationPlayed) return;
  _isDeadAnimationPlayed = true;
  if (_animator) {
    // Awake set the rate to suit the walking speed; the death clip plays at its normal rate.
    _animator->SetSpeed(1.f);
    _animator->SetTrigger("Die");
    _animator->SetBool("IsDead", true);
  }
  if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
  SettleOnGround();
  engine::GameObject* body = &GetGameObject();
  engine::TweenMoveY(body->GetTransform(), kSunkHeight, kSinkSeconds)
      .SetDelay(kLieSeconds)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([body] { body->GetScene().Destroy(*body); });
}

void MobAnimator::SettleOnGround() {
  engine::GameObject* origin = _dieRayOrigin.Get();
  if (!origin) return;
  engine::RaycastHit hit;
  const bool grounded = GetScene().Get<engine::Physics>().Raycast(
      origin->GetTransform().Position(), -engine::kUp, kGroundProbeLength,
      GetWorld().Get<engine::Layers>().Mask("Ground"), hit);
  // With no ground within the probe's 10 units the body keeps its height until it sinks.
  if (grounded) engine::TweenMoveY(GetTransform(), hit.point.y, kSettleSeconds);
}

}  // namespace Mob
