/*
 * Ties the pause popup's widgets to the running play. Opening it pauses the game speed controller
 * and closing it resumes, while the 60 fps and shadow toggles write to the player record and apply
 * the result at once. Configure and Construct have to come before Start, which reads the record
 * and binds the handlers. Leaving goes through a second popup, whose yes button hands over to the
 * session.
 */
#include "game/ui/pause_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "game/ui/game_speed_controller.h"
#include "game/ui/main_menu_settings.h"

namespace {
// An empty reference is skipped, so a setup may leave either popup out.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void PauseMenu::Configure(const Setup& setup) {
  _gameSpeedController = setup.gameSpeedController;
  _60fpsToggle = setup.fps60Toggle;
  _30fpsToggle = setup.fps30Toggle;
  _shadowsToggle = setup.shadowsToggle;
  _openSettingsButton = setup.openSettingsButton;
  _goToMainMenuButton = setup.goToMainMenuButton;
  _resumeButton = setup.resumeButton;
  _goToMainMenuPopup = setup.goToMainMenuPopup;
  _settingsPopup = setup.settingsPopup;
  _goToMainMenuPopupYesButton = setup.goToMainMenuPopupYesButton;
  _stats = setup.stats;
}

void PauseMenu::Construct(SaveSystem::PlayerData& playerData, Session& session, ::Tower::Tower& tower) {
  _playerData = &playerData;
  _session = session;
  _tower = tower;
}

// The toggles take the record's values before their handlers are bound, so nothing changes.
void PauseMenu::Start() {
  // Without a record no handler is bound, which is what lets the toggle handlers use it unchecked.
  if (!_playerData) return;
  if (_shadowsToggle) _shadowsToggle->SetIsOn(_playerData->isShadowsEnabled);
  if (_60fpsToggle) _60fpsToggle->SetIsOn(_playerData->is60FPS);
  // Shows the opposite of the 60 fps toggle and gets no handler here: the frame rate reaches the
  // record through the other toggle alone.
  if (_30fpsToggle) _30fpsToggle->SetIsOn(!_playerData->is60FPS);
  UpdateSettingsView();
  if (_60fpsToggle) _60fpsToggle->OnValueChanged.Add([this](bool on) { On60FPSChange(on); }, this);
  if (_shadowsToggle) _shadowsToggle->OnValueChanged.Add([this](bool on) { OnShadowsChange(on); }, this);
  if (_openSettingsButton) _openSettingsButton->OnClick.Add([this] { OpenSettings(); }, this);
  if (_resumeButton) _resumeButton->OnClick.Add([this] { CloseSettings(); }, this);
  if (_goToMainMenuButton) _goToMainMenuButton->OnClick.Add([this] { OpenGoToMainMenuPopup(); }, this);
  if (_goToMainMenuPopupYesButton) _goToMainMenuPopupYesButton->OnClick.Add([this] { GoToMainMenu(); }, this);
}

void PauseMenu::OpenSettings() {
  if (_gameSpeedController) _gameSpeedController->Pause();
  Show(_settingsPopup, true);
  UpdateSettingsView();
}

void PauseMenu::CloseSettings() {
  if (_gameSpeedController) _gameSpeedController->Resume();
  Show(_settingsPopup, false);
  // The confirmation may be open as well; left active, it would outlast the pause.
  Show(_goToMainMenuPopup, false);
}

void PauseMenu::OpenGoToMainMenuPopup() {
  Show(_goToMainMenuPopup, true);
  if (!_stats) return;
  // A missing tower or session counts as 0, so the statistics can still be written.
  const std::int32_t mobsKilled = _tower ? _tower->mobsKilled : 0;
  const std::int32_t waves = _session ? _session->AbsoluteWaveIndex() : 0;
  _stats->SetText(Session::FormatStats(mobsKilled, waves));
}

// The saved record comes back with the play's money: settings changed here are thereby dropped.
void PauseMenu::GoToMainMenu() {
  if (Session* session = _session.Get()) session->LeaveToMainMenu();
}

// A page hidden or a window minimised mid-play comes back paused.
void PauseMenu::OnApplicationPause(bool paused) {
  const Session* session = _session.Get();
  // Only going away pauses. Coming back does nothing, so the popup waits for the player to resume,
  // and a play that is over is left alone.
  if (!paused || !session || session->IsOver()) return;
  // Already open, so the speed controller is not paused a second time.
  if (_settingsPopup && _settingsPopup->ActiveSelf()) return;
  OpenSettings();
}

void PauseMenu::On60FPSChange(bool enabled) {
  _playerData->is60FPS = enabled;
  UpdateSettingsView();
}

void PauseMenu::OnShadowsChange(bool enabled) {
  _playerData->isShadowsEnabled = enabled;
  UpdateSettingsView();
}

// The main menu's rule.
void PauseMenu::UpdateSettingsView() { MainMenuSettings::ApplyDisplaySettings(GetWorld(), *_playerData); }
