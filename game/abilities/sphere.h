#pragma once
// One sphere of the ring: every living mob it touches takes the tower's base damage; a killing
// blow pays the kill rewards, floats the damage and throws coins, as a killing arrow does.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEffect;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}
class DamageText;

class Sphere : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::ParticleEffect* particle = nullptr;
    DamageText* damageTextTemplate = nullptr;
    engine::GameObject* coinsTemplate = nullptr;
  };
  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float Heading() const;

  engine::Ref<engine::ParticleEffect> _particle;
  engine::Ref<DamageText> _damageTextTemplate;
  engine::Ref<engine::GameObject> _coinsTemplate;
  SaveSystem::PlayerData* _playerData = nullptr;
};
