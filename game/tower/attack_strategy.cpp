/*
 * Turns the player's upgrades into one AttackData, reading them by name at the moment of the call.
 */
#include "game/tower/attack_strategy.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/progression/player_data.h"
#include "game/common/random_extensions.h"
#include "game/tower/tower.h"

namespace Strategies::Attack {

AttackData AttackStrategy::CalculateAttackData(::Tower::Tower& context,
                                               SaveSystem::PlayerData& playerData,
                                               IDamagable* target, float luckinessMultiplier) {
  auto value = [&playerData](std::string_view type) { return playerData.GetUpgrade(type).Value(); };
  float damage = value("Damage");
  // With no target there is no distance to measure, and the critical roll is skipped too.
  if (!target) return AttackData(damage, false, nullptr);
  const engine::Vec3 targetPosition = target->Transform().Position();
  const engine::Vec3 towerPosition = context.Transform().Position();
  bool isCritical = false;
  engine::Random& random = context.GetWorld().Get<engine::Random>();
  // Luck scales the chance itself: 0.1 with a luck factor of 2 is rolled as 0.2.
  if (RandomExtensions::CheckChance(random, value("CriticalChance") * luckinessMultiplier)) {
    isCritical = true;
    damage *= value("CriticalMultiplier");
  }
  const float perMeter = value("DamageMeters");
  // Damage 10, critical factor 2 and 0.5 per unit at distance 8 give 10 * 2 + 8 * 0.5 = 24.
  if (perMeter > 0.f) damage += engine::Distance(targetPosition, towerPosition) * perMeter;
  return AttackData(damage, isCritical, target);
}

}  // namespace Strategies::Attack
