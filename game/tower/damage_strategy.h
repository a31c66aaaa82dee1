#pragma once

namespace Tower {
class Tower;
}

namespace Strategies::Damage {

// How damage lowers the tower's health.
class DamageStrategy {
 public:
  virtual ~DamageStrategy() = default;
  virtual void TakeDamage(::Tower::Tower& context, float damage);

 protected:
  DamageStrategy() = default;
};

class DefaultDamageStrategy final : public DamageStrategy {};

}  // namespace Strategies::Damage
