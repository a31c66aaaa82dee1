#pragma once
// What a player of the main menu sees, as text: the coins, the store's visible entries with
// their prices, the skills, the slots, the settings and the guide. Read from the widgets on
// screen, so it shows what is drawn, not what the record says should be.
#include <iosfwd>

namespace engine {
class Scene;
}

namespace Scenes {

void DescribeMainMenu(engine::Scene& scene, std::ostream& out);

}  // namespace Scenes
