#pragma once
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// Flies in a straight line to a point 2 units above where its target stood at launch, raises
// OnHit once on arrival, leaves its hit particles and destroys itself.
class Arrow : public engine::Component {
 public:
  // Scene data of the template.
  void SetSpeed(float speed) { _speed = speed; }
  float Speed() const { return _speed; }
  void SetHitParticles(engine::GameObject* hitParticlesTemplate);

  // Aims and launches; the aim point stays fixed however the target moves. The arrow leaves
  // in the next frame, so handlers attached right after this call see its landing.
  void SetTarget(engine::Transform& target);
  engine::Vec3 AimPoint() const { return _target; }

  // Created empty; nothing reads or fills it.
  std::vector<engine::Collider*> ignoreList;
  engine::Callback<> OnHit;

 private:
  engine::Task Flight();
  void Land();

  float _speed = 75.f;
  engine::Ref<engine::GameObject> _hitParticles;
  engine::Vec3 _target{0.f};
};
