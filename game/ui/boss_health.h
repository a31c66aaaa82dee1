#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine
namespace Mob {
class Mob;
}

// A health bar floating above a boss: its share of health left, on a world-space canvas that
// keeps one orientation in the world however the boss turns, hidden once the boss is dead.
class BossHealth : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* canvas = nullptr;
    // Euler angles in degrees (applied z, then x, then y).
    engine::Vec3 constantRotation{0.f};
    ::Mob::Mob* mob = nullptr;
    engine::Slider* healthBar = nullptr;
  };

  void Configure(const Setup& setup);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnHealthChanged();

  engine::Ref<engine::GameObject> _canvasTransform;
  engine::Vec3 _constantRotation{0.f};
  engine::Ref<::Mob::Mob> _mob;
  engine::Ref<engine::Slider> _healthBar;
};
