/*
 * Adds health through SetHealth, whose clamp stops it at the maximum.
 */
#include "game/tower/heal_strategy.h"

#include "game/tower/tower.h"

namespace Strategies::Heal {

void HealStrategy::Heal(::Tower::Tower& context, float amount) {
  context.SetHealth(context.Health() + amount);
}

}  // namespace Strategies::Heal
