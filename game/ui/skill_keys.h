#pragma once
#include "engine/core/component.h"

// Keys 1 to 4 for the skill bar's buttons as the player sees them, left to right: on the row
// that holds the buttons, the n-th shown button answers to key n.
class SkillKeys : public engine::Component {
 public:
  void Update() override;
};
