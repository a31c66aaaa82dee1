#pragma once

namespace Tower {
class Tower;
}

namespace Strategies::Heal {

// How healing raises the tower's health.
class HealStrategy {
 public:
  virtual ~HealStrategy() = default;
  virtual void Heal(::Tower::Tower& context, float amount);

 protected:
  HealStrategy() = default;
};

class DefaultHealStrategy final : public HealStrategy {};

}  // namespace Strategies::Heal
