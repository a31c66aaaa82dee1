#pragma once
#include "engine/core/component.h"

namespace Tower {

// The tower's skill multipliers. Each is 1 while its skill is idle; the skills runtime that sets
// them during an activation comes later.
class TowerSkills : public engine::Component {
 public:
  float attackSpeedMultiplier = 1.f;
  float takeDamageMultiplier = 1.f;
  float regenerationMultiplier = 1.f;
  float luckinessMultiplier = 1.f;
};

}  // namespace Tower
