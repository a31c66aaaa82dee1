#pragma once
// The game screen's HUD: money and ingots along the top, the tower's health and mana bars
// under them; the control row below them is added to the canvas returned.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Scenes {

engine::GameObject& BuildHud(engine::Scene& scene);

}  // namespace Scenes
