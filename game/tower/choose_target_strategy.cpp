/*
 * Picks one mob from the tower's target list, by list order or by distance, and returns null when
 * no entry still refers to a mob.
 */
#include "game/tower/choose_target_strategy.h"

#include <limits>

#include "engine/core/transform.h"
#include "game/enemies/mob.h"
#include "game/tower/tower_target_selector.h"

namespace Strategies::Choosing {

Mob::Mob* ChooseTargetStrategy::ChooseTarget(::Tower::TowerTargetSelector& /*context*/,
                                             const Targets& targets) {
  // A reference to a destroyed mob reads as null, so stale entries are passed over.
  for (const auto& target : targets)
    if (Mob::Mob* mob = target.Get()) return mob;
  return nullptr;
}

Mob::Mob* ChooseClosestStrategy::ChooseTarget(::Tower::TowerTargetSelector& context,
                                              const Targets& targets) {
  const engine::Vec3 from = context.GetTransform().Position();
  Mob::Mob* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& target : targets) {
    Mob::Mob* mob = target.Get();
    if (!mob) continue;
    const float d = engine::Distance(mob->Transform().Position(), from);
    // The strict comparison keeps the earlier mob on a tie: distances 5, 3, 3 choose the second
    // entry.
    if (d < bestDistance) {
      best = mob;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace Strategies::Choosing
