#pragma once
#include "game/tower/attack_data.h"

namespace SaveSystem {
class PlayerData;
}
namespace Tower {
class Tower;
}

namespace Strategies::Attack {

// How much a shot deals and whether it is critical.
class AttackStrategy {
 public:
  virtual ~AttackStrategy() = default;
  // Base damage, critical roll, then the distance term (added after the critical factor).
  virtual AttackData CalculateAttackData(::Tower::Tower& context, SaveSystem::PlayerData& playerData,
                                         IDamagable* target, float luckinessMultiplier);

 protected:
  AttackStrategy() = default;
};

class DefaultAttackStrategy final : public AttackStrategy {};

}  // namespace Strategies::Attack
