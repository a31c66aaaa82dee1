#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace Mob {
class Mob;
}
namespace Tower {
class TowerTargetSelector;
}

namespace Strategies::Choosing {

using Targets = std::vector<engine::Ref<Mob::Mob>>;

// Which listed mob the tower shoots at. The base takes the first living entry.
class ChooseTargetStrategy {
 public:
  virtual ~ChooseTargetStrategy() = default;
  virtual Mob::Mob* ChooseTarget(::Tower::TowerTargetSelector& context, const Targets& targets);

 protected:
  ChooseTargetStrategy() = default;
};

// The mob closest to the selector; ties go to the earliest entry.
class ChooseClosestStrategy final : public ChooseTargetStrategy {
 public:
  Mob::Mob* ChooseTarget(::Tower::TowerTargetSelector& context, const Targets& targets) override;
};

}  // namespace Strategies::Choosing
