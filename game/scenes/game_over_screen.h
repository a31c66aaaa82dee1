#pragma once
// The screen shown when the tower falls: statistics, restart and main-menu buttons. Hidden
// until the session shows it.
#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Scenes {

// On the screen's root: when it is shown (after the end of the play has saved), a save that
// failed is said plainly in "SaveError", since the coins of the play are lost with it.
class SaveFailureNotice : public engine::Component {
 public:
  explicit SaveFailureNotice(engine::Text& label) : _label(&label) {}
  void OnEnable() override;

 private:
  engine::Text* _label;
};

struct GameOverScreen {
  engine::GameObject* root = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* mainMenuButton = nullptr;
  engine::Text* stats = nullptr;
  engine::Text* saveError = nullptr;
};

GameOverScreen BuildGameOverScreen(engine::Scene& scene);

}  // namespace Scenes
