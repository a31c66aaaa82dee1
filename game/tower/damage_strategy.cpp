/*
 * Subtracts damage through SetHealth, whose clamp keeps health from going below zero.
 */
#include "game/tower/damage_strategy.h"

#include "game/tower/tower.h"

namespace Strategies::Damage {

void DamageStrategy::TakeDamage(::Tower::Tower& context, float damage) {
  context.SetHealth(context.Health() - damage);
}

}  // namespace Strategies::Damage
