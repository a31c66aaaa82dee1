#pragma once
// The first-time guide of a play: a finger over the in-game shop's button, shown by the guide
// once the player holds enough ingots to buy something.
namespace engine {
class Button;
}

namespace Scenes {

void BuildShopGuide(engine::Button& shopButton);

}  // namespace Scenes
