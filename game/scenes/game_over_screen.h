#pragma once
// The screen shown when the tower falls: statistics, restart and main-menu buttons. Hidden
// until the session shows it.

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Scenes {

struct GameOverScreen {
  engine::GameObject* root = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* mainMenuButton = nullptr;
  engine::Text* stats = nullptr;
  engine::Text* saveError = nullptr;
};

GameOverScreen BuildGameOverScreen(engine::Scene& scene);

}  // namespace Scenes
