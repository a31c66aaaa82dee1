#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Mob {

class Mob;

// On every mob template: a hit that leaves the mob standing, and its death, are heard; a
// boss is heard arriving. Added only to worlds that make sound.
class MobSounds : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    bool boss = false;
  };

  void Configure(const Setup& setup) { _boss = setup.boss; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const char* name) const;

  engine::Ref<Mob> _mob;
  bool _boss = false;
};

}  // namespace Mob
