#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
namespace Tower {
class Tower;
}

// The tower's health as a bar (the slider on this object, 0 to 1) and a "health/max" label.
// Shows what the scene gave it until the tower's first health callback.
class HealthIndicator : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* text = nullptr;
  };

  void Configure(const Setup& setup) { _text = setup.text; }
  void Construct(::Tower::Tower& tower);

  void OnEnable() override;
  void OnDisable() override;
  void OnHealthChanged();
  void OnDie();

 private:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<::Tower::Tower> _tower;
};
