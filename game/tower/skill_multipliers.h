#pragma once

namespace Tower {

// The factors the running skills set and the tower reads whenever it attacks, takes damage or
// regenerates. The skills own this record and hand the tower a handle to it, so the tower needs
// nothing else of the skills.
struct SkillMultipliers {
  float attackSpeedMultiplier = 1.f;
  float takeDamageMultiplier = 1.f;
  float regenerationMultiplier = 1.f;
  float luckinessMultiplier = 1.f;
};

}  // namespace Tower
