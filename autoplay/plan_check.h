#pragma once
// Whether a plan names only widgets, upgrades and skills the game has: a misspelt name would
// leave the player looking for it for hours, or skip what it was meant to buy.
#include <set>
#include <string>

#include "autoplay/plan.h"

namespace engine {
class Scene;
}

namespace autoplay {

// The names of every object of the scenes the player plays through, as they are built.
struct SceneWidgets {
  std::set<std::string> menu, play;
};

// The names of every object in `scene`, active or not.
std::set<std::string> WidgetNames(const engine::Scene& scene);

// Empty when every name of the plan is found; else "FIELD: ..." naming the first entry that is not.
std::string CheckPlanNames(const Plan& plan, const SceneWidgets& widgets);

}  // namespace autoplay
