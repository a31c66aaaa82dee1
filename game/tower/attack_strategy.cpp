#include "game/tower/attack_strategy.h"

#include "engine/core/transform.h"
#include "game/progression/player_data.h"
#include "game/common/random_extensions.h"
#include "game/tower/tower.h"

namespace Strategies::Attack {

using Type = SaveSystem::PlayerData::Type;

AttackData AttackStrategy::CalculateAttackData(::Tower::Tower& context,
                                               SaveSystem::PlayerData& playerData,
                                               IDamagable* target, float luckinessMultiplier) {
  auto value = [&playerData](Type type) { return playerData.GetUpgradeOfType(type).Value(); };
  float damage = value(Type::Damage);
  if (!target) return AttackData(damage, false, nullptr);
  const engine::Vec3 targetPosition = target->Transform().Position();
  const engine::Vec3 towerPosition = context.Transform().Position();
  bool isCritical = false;
  if (RandomExtensions::CheckChance(value(Type::CriticalChance) * luckinessMultiplier)) {
    isCritical = true;
    damage *= value(Type::CriticalMultiplier);
  }
  const float perMeter = value(Type::DamageMeters);
  if (perMeter > 0.f) damage += engine::Distance(targetPosition, towerPosition) * perMeter;
  return AttackData(damage, isCritical, target);
}

}  // namespace Strategies::Attack
