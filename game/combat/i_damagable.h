#pragma once
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

// Anything the tower's arrows or a mob's attack can hit.
class IDamagable {
 public:
  virtual void TakeDamage(float damage) = 0;
  virtual void Die() = 0;
  virtual void Heal(float heal) = 0;
  virtual engine::Transform& Transform() const = 0;
  virtual bool IsAlive() const = 0;
  virtual float Health() const = 0;
  // Lets an engine::Ref<IDamagable> notice that the target's object is gone.
  virtual const engine::Life& LifeOf() const = 0;

 protected:
  IDamagable() = default;
  ~IDamagable() = default;
};
