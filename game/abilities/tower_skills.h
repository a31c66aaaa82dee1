#pragma once
// The four skills at run time: a tap on a ready skill's button pays its mana, sets the skill's
// multiplier to its value for its duration, then recharges the button over its cooldown. The
// tower reads the multipliers whenever it attacks, takes damage or regenerates.
#include <array>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "game/progression/player_data.h"
#include "game/tower/skill_multipliers.h"

class SkillButton;

namespace Tower {

class Tower;

class TowerSkills : public engine::Component, public SkillMultipliers {
 public:
  using SkillType = SaveSystem::PlayerData::SkillType;

  // Scene data: the button of each skill.
  struct Setup {
    SkillButton* rapidFireButton = nullptr;
    SkillButton* shieldButton = nullptr;
    SkillButton* fastRegenerationButton = nullptr;
    SkillButton* luckinessButton = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void Start() override;

  // Writes `value` into the multiplier of `skillType`.
  void SetValue(SkillType skillType, float value);
  engine::Task SkillUsingSequence(SkillType skillType);
  engine::Task SkillReloadingSequence(SkillType skillType);

  const engine::Life& LifeOf() const override { return Component::LifeOf(); }

  engine::Callback<SkillType> OnSkillActivated;
  engine::Callback<SkillType> OnSkillDeactivated;

 private:
  // Indexed by the numeric value of the skill type.
  std::array<SkillButton*, 4> _skillButtons() const;
  void BindClicks();

  // Keys in the order the recharges start at the beginning of a play.
  std::array<std::pair<SkillType, float>, 4> _skillsReadiness{{
      {SkillType::RapidFire, 0.f},
      {SkillType::Shield, 0.f},
      {SkillType::FastRegeneration, 0.f},
      {SkillType::Luckiness, 0.f},
  }};
  engine::Ref<SkillButton> _rapidFireButton;
  engine::Ref<SkillButton> _shieldButton;
  engine::Ref<SkillButton> _fastRegenerationButton;
  engine::Ref<SkillButton> _luckinessButton;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::Ref<Tower> _tower;
};

}  // namespace Tower
