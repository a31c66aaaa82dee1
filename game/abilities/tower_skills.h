#pragma once
// The skills at run time: a tap on a ready skill's button pays its mana, sets the skill's
// multiplier to its value for its duration, then recharges the button over its cooldown. The
// tower reads the multipliers whenever it attacks, takes damage or regenerates.
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "game/progression/player_data.h"
#include "game/tower/skill_multipliers.h"

class SkillButton;

namespace Tower {

class Tower;

class TowerSkills : public engine::Component {
 public:
  using SkillType = SaveSystem::PlayerData::SkillType;

  // Scene data: the button of each skill, indexed by its type (null for one without).
  struct Setup {
    std::vector<SkillButton*> buttons;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void Start() override;

  // Writes `value` into the multiplier the skill's row names as its effect.
  void SetValue(SkillType skillType, float value);
  engine::Task SkillUsingSequence(SkillType skillType);
  engine::Task SkillReloadingSequence(SkillType skillType);

  const SkillMultipliers& Multipliers() const { return _multipliers; }

 private:
  // Declared before the names below, which bind to its fields.
  SkillMultipliers _multipliers;

 public:
  // The record's fields under the skills' own names: what a skill sets, the tower reads.
  float& attackSpeedMultiplier = _multipliers.attackSpeedMultiplier;
  float& takeDamageMultiplier = _multipliers.takeDamageMultiplier;
  float& regenerationMultiplier = _multipliers.regenerationMultiplier;
  float& luckinessMultiplier = _multipliers.luckinessMultiplier;

  engine::Callback<SkillType> OnSkillActivated;
  engine::Callback<SkillType> OnSkillDeactivated;

 private:
  SkillButton* ButtonOf(SkillType type) const;
  void BindClicks();

  // Indexed by the skill type.
  std::vector<engine::Ref<SkillButton>> _buttons;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::Ref<Tower> _tower;
};

}  // namespace Tower
