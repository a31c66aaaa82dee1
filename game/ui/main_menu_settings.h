#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

// The settings popup: 60 or 30 frames a second and shadows, kept in the record and applied at
// once.
class MainMenuSettings : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Toggle* fps60Toggle = nullptr;
    engine::Toggle* fps30Toggle = nullptr;
    engine::Toggle* shadowsToggle = nullptr;
    engine::Button* openSettingsButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::GameObject* settingsPopup = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void Start() override;

  // The record's display settings onto the world's platform; the pause menu applies the same rule.
  static void ApplyDisplaySettings(engine::World& world, const SaveSystem::PlayerData& playerData);
  void UpdateSettingsView();
  void OpenSettings();
  void CloseSettings();
  void On60FPSChange(bool enabled);
  void OnShadowsChange(bool enabled);

 private:
  engine::Ref<engine::Toggle> _60fpsToggle;
  engine::Ref<engine::Toggle> _30fpsToggle;
  engine::Ref<engine::Toggle> _shadowsToggle;
  engine::Ref<engine::Button> _openSettingsButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _settingsPopup;
  SaveSystem::PlayerData* _playerData = nullptr;
};
