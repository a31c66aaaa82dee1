#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/combat/hit_flash.h"

namespace engine {
class Visual;
}

namespace Mob {

class Mob;

// A mob that takes a hit flashes white for a moment, so a hit reads even in a crowd.
class MobHitFlash : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    std::vector<engine::Visual*> body;  // what flashes
  };

  void Configure(const Setup& setup) { _flash.SetVisuals(setup.body); }
  bool IsFlashing() const { return _flash.IsFlashing(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<Mob> _mob;
  HitFlash _flash{{{1.f, 1.f, 1.f, 1.f}, 0.7f, 0.18f}};
};

}  // namespace Mob
