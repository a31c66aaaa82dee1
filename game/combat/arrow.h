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

class ArrowQuiver;

// Flies in a straight line to a point 2 units above where its target stood at launch, raises
// OnHit once on arrival, leaves its hit particles and destroys itself (or, taken from a quiver,
// goes back to it hidden, its hit handlers dropped).
class Arrow : public engine::Component {
 public:
  // Scene data of the template.
  struct Setup {
    float speed = 75.f;
    engine::GameObject* hitParticles = nullptr;  // a template, copied where the arrow lands
  };

  void Configure(const Setup& setup);
  float Speed() const { return _speed; }

  // Aims and launches; the aim point stays fixed however the target moves. The arrow leaves
  // in the next frame, so handlers attached right after this call see its landing.
  void SetTarget(engine::Transform& target);
  engine::Vec3 AimPoint() const { return _target; }

  // Created empty; nothing reads or fills it.
  std::vector<engine::Collider*> ignoreList;
  engine::Callback<> OnHit;

 private:
  friend class ArrowQuiver;
  friend Arrow& TakeArrow(Arrow& templ, engine::Vec3 at);
  engine::Task Flight();
  void Land();

  float _speed = 75.f;
  engine::Ref<engine::GameObject> _hitParticles;
  engine::Vec3 _target{0.f};
  engine::Ref<ArrowQuiver> _quiver;  // on the template: where its copies come from
  engine::Ref<ArrowQuiver> _owner;   // on a copy: where it goes back
};
