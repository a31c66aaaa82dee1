#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
}
namespace Tower {
class Tower;
}

// The tower's mana as a bar: the slider on this object, 0 to 1.
class ManaIndicator : public engine::Component {
 public:
  void Construct(::Tower::Tower& tower);

  void OnEnable() override;
  void OnDisable() override;
  void OnManaChanged();

 private:
  engine::Ref<engine::Slider> _slider;
  engine::Ref<::Tower::Tower> _tower;
};
