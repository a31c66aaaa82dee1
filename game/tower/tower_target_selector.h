#pragma once
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "game/tower/choose_target_strategy.h"

namespace engine {
class Collider;
class GameObject;
class VirtualCamera;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

namespace Tower {

// Lists the mobs that entered the tower's range and hands the shooting cycle the one to shoot.
// Also sizes the range: the tower's capsule trigger, the range ring and the camera follow the
// Range upgrade.
class TowerTargetSelector : public engine::Component {
 public:
  // Scene data: the range ring (its scale is set to the raw radius) and the camera sizes at
  // the lowest and highest range.
  struct Setup {
    engine::GameObject* radiusCircle = nullptr;
    float minCamOrtho = 25.f;
    float maxCamOrtho = 35.f;
  };
  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData, engine::VirtualCamera& vcam);

  bool IsAnyTargetInRange() const { return !_targets.empty(); }
  // Null when nothing is listed.
  Mob::Mob* ChooseTarget();
  // Drops the first listing of `target`, if any.
  void IgnoreTarget(Mob::Mob* target);
  const Strategies::Choosing::Targets& Targets() const { return _targets; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  std::unique_ptr<Strategies::Choosing::ChooseTargetStrategy> chooseTargetStrategy;

 private:
  engine::Task Subscribe();
  void UpdateRadius();
  void OnTargetDie(Mob::Mob* mob);
  void RemoveFirst(Mob::Mob* mob);
  void Unsubscribe();

  engine::Ref<engine::GameObject> _radiusCircle;
  float _minCamOrtho = 25.f;
  float _maxCamOrtho = 35.f;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::Ref<engine::VirtualCamera> _virtualCamera;
  engine::Ref<engine::Collider> _collider;
  Strategies::Choosing::Targets _targets;
};

}  // namespace Tower
