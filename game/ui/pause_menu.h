#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}
namespace Tower {
class Tower;
}
class GameSpeedController;
class Session;

// The pause popup of a play: game time stops while it is open, the frame rate and shadows can be
// changed (for this play only), and a confirmation with the play's statistics leads out to the
// main menu, reporting the level end and keeping the money earned.
class PauseMenu : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    GameSpeedController* gameSpeedController = nullptr;
    engine::Toggle* fps60Toggle = nullptr;
    engine::Toggle* fps30Toggle = nullptr;
    engine::Toggle* shadowsToggle = nullptr;
    engine::Button* openSettingsButton = nullptr;
    engine::Button* goToMainMenuButton = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::GameObject* goToMainMenuPopup = nullptr;
    engine::GameObject* settingsPopup = nullptr;
    engine::Button* goToMainMenuPopupYesButton = nullptr;
    engine::Text* stats = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData, Session& session, ::Tower::Tower& tower);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OpenSettings();
  void CloseSettings();
  void OpenGoToMainMenuPopup();
  void GoToMainMenu();
  void On60FPSChange(bool enabled);
  void OnShadowsChange(bool enabled);
  void UpdateSettingsView();

  engine::Ref<GameSpeedController> _gameSpeedController;
  engine::Ref<engine::Toggle> _60fpsToggle;
  engine::Ref<engine::Toggle> _30fpsToggle;
  engine::Ref<engine::Toggle> _shadowsToggle;
  engine::Ref<engine::Button> _openSettingsButton;
  engine::Ref<engine::Button> _goToMainMenuButton;
  engine::Ref<engine::Button> _resumeButton;
  engine::Ref<engine::GameObject> _goToMainMenuPopup;
  engine::Ref<engine::GameObject> _settingsPopup;
  engine::Ref<engine::Button> _goToMainMenuPopupYesButton;
  engine::Ref<engine::Text> _stats;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::Ref<::Tower::Tower> _tower;
  engine::Ref<Session> _session;
};
