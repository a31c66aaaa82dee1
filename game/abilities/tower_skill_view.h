#pragma once
// Shows an effect object on the tower while its skill is active.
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

  // Scene data.
  struct Setup {
    TowerSkills* towerSkills = nullptr;
    engine::GameObject* rapidFireEffect = nullptr;
    engine::GameObject* shieldEffect = nullptr;
    engine::GameObject* fastRegenerationEffect = nullptr;
    engine::GameObject* luckinessEffect = nullptr;
  };
  void Configure(const Setup& setup);

  void OnEnable() override;
  void OnDisable() override;
  void OnSkillActivated(SkillType type);
  void OnSkillDeactivated(SkillType type);

 private:
  engine::GameObject* EffectOf(SkillType type) const;

  engine::Ref<TowerSkills> _towerSkills;
  engine::Ref<engine::GameObject> _rapidFireEffect;
  engine::Ref<engine::GameObject> _shieldEffect;
  engine::Ref<engine::GameObject> _fastRegenerationEffect;
  engine::Ref<engine::GameObject> _luckinessEffect;
};

}  // namespace Tower
