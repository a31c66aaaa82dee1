#pragma once
// Shows an effect object on the tower while its skill is active.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"

namespace engine {
class GameObject;
}

namespace Tower {

class TowerSkills;

class TowerSkillView : public engine::Component {
 public:
  using SkillType = SaveSystem::PlayerData::SkillType;

  // Scene data: the effect of each skill, indexed by its type (null for one without).
  struct Setup {
    TowerSkills* towerSkills = nullptr;
    std::vector<engine::GameObject*> effects;
  };
  void Configure(const Setup& setup);

  void OnEnable() override;
  void OnDisable() override;
  void OnSkillActivated(SkillType type);
  void OnSkillDeactivated(SkillType type);

 private:
  engine::GameObject* EffectOf(SkillType type) const;

  engine::Ref<TowerSkills> _towerSkills;
  std::vector<engine::Ref<engine::GameObject>> _effects;
};

}  // namespace Tower
