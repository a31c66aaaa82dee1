#pragma once
// The game screen's HUD: money and ingots along the top, the tower's health and mana bars
// under them; the control row below them is added to the canvas returned.
namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace Scenes {

struct Hud {
  engine::GameObject* root = nullptr;
  engine::RectTransform* coinsIcon = nullptr;  // where a kill's coins fly to
};

Hud BuildHud(engine::Scene& scene);

}  // namespace Scenes
