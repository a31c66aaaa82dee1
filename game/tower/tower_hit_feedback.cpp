/*
 * Listens to the tower's damage and death callbacks and turns them into flashes, camera jolts and
 * a topple. Awake finds the tower, enabling and disabling add and remove the handlers, and Update
 * drives both the flash and the clock that spaces the jolts.
 */
#include "game/tower/tower_hit_feedback.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_functions.h"
#include "game/tower/skill_multipliers.h"
#include "game/tower/tower.h"

namespace Tower {

void TowerHitFeedback::Configure(const Setup& setup) {
  _flash.SetVisuals(setup.stone);
  _look = setup.look;
  _shakeStrength = setup.shakeStrength;
  _shakeInterval = setup.shakeInterval;
  _fallDuration = setup.fallDuration;
}

void TowerHitFeedback::Awake() {
  _tower = GetComponent<Tower>();
}

void TowerHitFeedback::OnEnable() {
  if (Tower* tower = _tower.Get()) {
    tower->OnTakeDamage.Add([this] { OnStruck(); }, this);
    tower->OnDie.Add([this] { Fall(); }, this);
  }
}

void TowerHitFeedback::OnDisable() {
  if (Tower* tower = _tower.Get()) {
    // Handlers are removed by owner, so enabling again does not leave two of each.
    tower->OnTakeDamage.RemoveOwner(this);
    tower->OnDie.RemoveOwner(this);
  }
}

void TowerHitFeedback::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  _sinceShake += dt;
  _flash.Advance(dt);
}

void TowerHitFeedback::OnStruck() {
  Tower* tower = _tower.Get();
  // A dead tower gets no flash; its end is shown by Fall.
  if (!tower || !tower->IsAlive()) return;
  const SkillMultipliers* skills = tower->SkillFactors();
  const bool shielded = skills && skills->takeDamageMultiplier <= 0.f;
  _flash.SetColor(shielded ? engine::Vec4(0.55f, 0.8f, 1.f, 1.f) : engine::Vec4(1.f, 0.25f, 0.2f, 1.f));
  _flash.Start();
  // With an interval of 0.5, blows at 0, 0.3 and 0.6 seconds jolt at 0 and 0.6; a shielded blow
  // leaves the clock running.
  if (shielded || _sinceShake < _shakeInterval) return;
  _sinceShake = 0.f;
  tower->ShakeCamera(_shakeStrength);
}

// Tips away from the camera's side and sinks a little, faster as it goes, like falling masonry.
void TowerHitFeedback::Fall() {
  engine::GameObject* look = _look.Get();
  if (!look) return;
  engine::Transform& t = look->GetTransform();
  // Multiplying on the left tips about the fixed Z axis, whatever way the look already faces.
  const engine::Quat tipped = glm::angleAxis(glm::radians(-78.f), engine::Vec3(0.f, 0.f, 1.f)) * t.Rotation();
  engine::TweenRotate(t, tipped, _fallDuration).SetEase(engine::Ease::InQuad);
  engine::TweenMoveY(t, t.Position().y - 1.5f, _fallDuration).SetEase(engine::Ease::InQuad);
  if (Tower* tower = _tower.Get()) tower->ShakeCamera(_shakeStrength * 2.f);
}

}  // namespace Tower
