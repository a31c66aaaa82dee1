/*
 * Ties the settings popup's toggles to the player's record and the platform's display settings.
 * Start shows the record in the toggles, applies it and then binds the handlers. From there a
 * toggle change goes into the record, on to the display through UpdateSettingsView, and last into
 * the save.
 */
#include "game/ui/main_menu_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/display_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/progression/player_data.h"

void MainMenuSettings::Configure(const Setup& setup) {
  _60fpsToggle = setup.fps60Toggle;
  _30fpsToggle = setup.fps30Toggle;
  _shadowsToggle = setup.shadowsToggle;
  _openSettingsButton = setup.openSettingsButton;
  _closeButton = setup.closeButton;
  _settingsPopup = setup.settingsPopup;
}

void MainMenuSettings::Start() {
  // Without a record nothing is bound, not even the open and close buttons, so the toggle handlers
  // can use the pointer unchecked.
  if (!_playerData) return;
  // The handlers are bound only after the toggles show the record, so showing it saves nothing.
  if (engine::Toggle* t = _shadowsToggle.Get()) t->SetIsOn(_playerData->isShadowsEnabled);
  if (engine::Toggle* t = _60fpsToggle.Get()) t->SetIsOn(_playerData->is60FPS);
  // Set as the opposite of the 60 toggle, since the record holds one flag for both.
  if (engine::Toggle* t = _30fpsToggle.Get()) t->SetIsOn(!_playerData->is60FPS);
  UpdateSettingsView();
  // Only the 60 toggle has a handler: its turning off is what selects 30, and the 30 toggle alone
  // changes nothing in the record.
  if (engine::Toggle* t = _60fpsToggle.Get()) t->OnValueChanged.Add([this](bool on) { On60FPSChange(on); }, this);
  if (engine::Toggle* t = _shadowsToggle.Get()) t->OnValueChanged.Add([this](bool on) { OnShadowsChange(on); }, this);
  if (engine::Button* b = _openSettingsButton.Get()) b->OnClick.Add([this] { OpenSettings(); }, this);
  if (engine::Button* b = _closeButton.Get()) b->OnClick.Add([this] { CloseSettings(); }, this);
}

// Static and given all it needs, so it can run without a settings popup in the scene.
void MainMenuSettings::ApplyDisplaySettings(engine::World& world, const SaveSystem::PlayerData& playerData) {
  engine::DisplaySettings& display = world.Get<engine::DisplaySettings>();
  display.SetTargetFrameRate(playerData.is60FPS ? 60 : 30);
  // Shadows are switched through the quality level: 1 with them, 0 without.
  display.SetQualityLevel(playerData.isShadowsEnabled ? 1 : 0);
}

void MainMenuSettings::UpdateSettingsView() {
  if (_playerData) ApplyDisplaySettings(GetWorld(), *_playerData);
}

void MainMenuSettings::OpenSettings() {
  if (engine::GameObject* popup = _settingsPopup.Get()) popup->SetActive(true);
  UpdateSettingsView();
}

void MainMenuSettings::CloseSettings() {
  if (engine::GameObject* popup = _settingsPopup.Get()) popup->SetActive(false);
}

// The record must change first, because UpdateSettingsView reads the frame rate from it.
void MainMenuSettings::On60FPSChange(bool enabled) {
  _playerData->is60FPS = enabled;
  UpdateSettingsView();
  _playerData->SaveGlobalData();
}

void MainMenuSettings::OnShadowsChange(bool enabled) {
  _playerData->isShadowsEnabled = enabled;
  UpdateSettingsView();
  _playerData->SaveGlobalData();
}
