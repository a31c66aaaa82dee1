#pragma once
// The game screen's HUD: money and ingots along the top, the tower's health and mana bars
// under them; the control row below them is added to the canvas returned.
namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace Scenes {

struct Hud {
  engine::Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;          // on the canvas, hung from its top edge
  engine::RectTransform* coinsIcon = nullptr;  // where a kill's coins fly to
};

Hud BuildHud(engine::Scene& scene);

}  // namespace Scenes
