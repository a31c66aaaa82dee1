#pragma once
// The game screen's HUD: money and ingots along the top, the tower's health and mana bars
// under them, leaving the bottom of the screen to the play.
namespace engine {
class Scene;
}

namespace Scenes {

void BuildHud(engine::Scene& scene);

}  // namespace Scenes
