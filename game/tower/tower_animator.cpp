/*
 * Turns the archer, plays its draw and launches arrows. A draw started by PlayAttackAnimation has
 * no end time of its own: it waits on a flag that SpawnArrow raises, so each draw needs either a
 * launch or AbandonAttackAnimation to finish. Construct must supply the arrow template before the
 * first launch.
 */
#include "game/tower/tower_animator.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_functions.h"
#include "game/combat/arrow.h"
#include "game/combat/arrow_quiver.h"
#include "game/tower/damage_text.h"

namespace Tower {

void TowerAnimator::Configure(const Setup& setup) {
  _archer = setup.archer;
  _animator = setup.animator;
  _arrowSpawnPoint = setup.arrowSpawnPoint;
}

void TowerAnimator::Construct(Arrow& arrow, DamageText& damageText, SaveSystem::PlayerData& playerData) {
  _arrowTemplate = arrow;
  _damageTextTemplate = damageText;
  _playerData = &playerData;
}

void TowerAnimator::RotateTo(engine::Vec3 rotation, float duration) {
  if (engine::GameObject* archer = _archer.Get())
    engine::TweenRotate(archer->GetTransform(), rotation, duration);
}

engine::TaskHandle TowerAnimator::PlayAttackAnimation(float speed) {
  // Two waiting sequences would share one arrow flag, so the earlier is stopped before the new one
  // starts.
  _attack.Stop();
  _attack = StartTask(AttackAnimationSequence(speed));
  return _attack;
}

void TowerAnimator::AbandonAttackAnimation() {
  // A draw that already got its arrow has reset the animator itself, so nothing is left to undo.
  if (!_attack.Running()) return;
  _attack.Stop();
  // Stopping the sequence skips its closing steps, so the normal speed, the idle trigger and the
  // completed flag are restored here.
  if (_animator) {
    _animator->SetSpeed(1.f);
    _animator->SetTrigger("Wait");
  }
  _isPreviousShootCompleted = true;
}

engine::Task TowerAnimator::AttackAnimationSequence(float speed) {
  _isPreviousShootCompleted = false;
  if (_animator) {
    _animator->SetSpeed(speed);
    _animator->SetTrigger("Attack");
  }
  co_await engine::WaitUntil([this] { return _isArrowSpawned; });
  // Lowered once used; left raised, it would end the next draw at once.
  _isArrowSpawned = false;
  if (_animator) {
    _animator->SetSpeed(1.f);
    _animator->SetTrigger("Wait");
  }
  _isPreviousShootCompleted = true;
}

Arrow& TowerAnimator::SpawnArrow(engine::Transform& targetTransform, AttackData attackData,
                                 float ingotsReward, bool showIngots) {
  const engine::Vec3 from = _arrowSpawnPoint ? _arrowSpawnPoint->GetTransform().Position()
                                             : GetTransform().Position();
  Arrow& arrow = TakeArrow(*_arrowTemplate, from);
  arrow.SetTarget(targetTransform);
  _isArrowSpawned = true;
  // The number appears where the target stands on arrival; where it stood at launch if its
  // object is gone by then.
  engine::Ref<engine::GameObject> target(targetTransform.GetGameObject());
  // Taken by value now, because the transform may be gone when the arrow lands.
  const engine::Vec3 launchPosition = targetTransform.Position();
  engine::Ref<DamageText> textTemplate = _damageTextTemplate;
  arrow.OnHit.Add([target, launchPosition, textTemplate, attackData, ingotsReward, showIngots] {
    if (!textTemplate) return;
    const engine::Vec3 at = target ? target->GetTransform().Position() : launchPosition;
    ShowDamageText(*textTemplate, target.Get(), at, attackData.Damage, attackData.IsCritical, ingotsReward,
                   showIngots);
  });
  return arrow;
}

}  // namespace Tower
