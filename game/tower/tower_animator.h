#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "game/tower/attack_data.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}
class Arrow;
class DamageText;

namespace Tower {

// Turns and animates the tower's archer and releases the tower's arrows, each of which shows a
// damage number where it lands.
class TowerAnimator : public engine::Component {
 public:
  // Scene data: the archer figure that turns, its animation controller ("Attack", "Wait"),
  // and where the tower's arrows appear.
  struct Setup {
    engine::GameObject* archer = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* arrowSpawnPoint = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(Arrow& arrow, DamageText& damageText, SaveSystem::PlayerData& playerData);

  // Turns the archer to the Euler angles (degrees) over `duration`, the shortest way round.
  void RotateTo(engine::Vec3 rotation, float duration);
  // Starts the attack, which waits for its arrow; one still waiting gives way to it. The
  // handle lets the shot end it when it is abandoned before its release.
  engine::TaskHandle PlayAttackAnimation(float speed);
  // Ends a waiting attack without an arrow and returns the archer to idle.
  void AbandonAttackAnimation();
  engine::Task AttackAnimationSequence(float speed);
  Arrow& SpawnArrow(engine::Transform& targetTransform, AttackData attackData, float ingotsReward,
                    bool showIngots);

  engine::GameObject* Archer() const { return _archer.Get(); }

 private:
  engine::Ref<engine::GameObject> _archer;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _arrowSpawnPoint;
  engine::Ref<Arrow> _arrowTemplate;
  engine::Ref<DamageText> _damageTextTemplate;
  // Nothing here reads it.
  SaveSystem::PlayerData* _playerData = nullptr;
  bool _isPreviousShootCompleted = true;
  bool _isArrowSpawned = false;
  engine::TaskHandle _attack;
};

}  // namespace Tower
