#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tower {

class Tower;

// Shows which mob the archer aims at: its object (a ring on the ground) stands under that mob
// and is hidden while the archer aims at none.
class TargetMarker : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    Tower* tower = nullptr;
    engine::GameObject* marker = nullptr;
  };

  void Configure(const Setup& setup);
  void Update() override;

 private:
  engine::Ref<Tower> _tower;
  engine::Ref<engine::GameObject> _marker;
};

}  // namespace Tower
