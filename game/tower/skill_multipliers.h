#pragma once
#include "engine/core/ref.h"

namespace Tower {

// The factors the running skills set and the tower reads whenever it attacks, takes damage or
// regenerates. The skills' component carries them, so the tower needs nothing else of the skills.
struct SkillMultipliers {
  float attackSpeedMultiplier = 1.f;
  float takeDamageMultiplier = 1.f;
  float regenerationMultiplier = 1.f;
  float luckinessMultiplier = 1.f;

  // Lets an engine::Ref<SkillMultipliers> notice that the skills' object is gone.
  virtual const engine::Life& LifeOf() const = 0;

 protected:
  SkillMultipliers() = default;
  ~SkillMultipliers() = default;
};

}  // namespace Tower
