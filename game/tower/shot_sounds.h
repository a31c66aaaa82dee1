#pragma once
#include "engine/core/component.h"

namespace Tower {

// On the tower's arrow template: each arrow, as it appears at the bow, is heard leaving it.
class ArrowReleaseSound : public engine::Component {
 public:
  void OnEnable() override;
};

// On the damage number template: a critical hit rings out over the plain hit the mob makes.
class CriticalHitSound : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Tower
