#pragma once
// What a player of the main menu sees, as text: the coins, the store's visible entries with
// their prices, the skills, the slots, the settings and the guide. Read from the widgets, so it
// shows what is drawn, not what the record says should be. The store's tabs are chosen one
// after the other (a frame each) to show what each holds.
#include <iosfwd>

namespace engine {
class World;
}

namespace Scenes {

// The active scene must be the main menu.
void DescribeMainMenu(engine::World& world, std::ostream& out);

}  // namespace Scenes
