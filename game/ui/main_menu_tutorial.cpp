#include "game/ui/main_menu_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/progression/player_data.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MainMenuTutorial::Configure(const Widgets& widgets) {
  _navbar = widgets.navbar;
  _playButtonFinger = widgets.playButtonFinger;
  _storeFinger = widgets.storeFinger;
  _storeTabButton = widgets.storeTabButton;
  _playTabFinger = widgets.playTabFinger;
  _playTabButton = widgets.playTabButton;
}

void MainMenuTutorial::Start() {
  if (!_playerData || !_playerData->isFirstTime) return;
  if (_playerData->Money() <= kGuideMoney) {
    Show(_navbar, false);
    Show(_playButtonFinger, true);
    return;
  }
  Show(_storeFinger, true);
  if (engine::Button* store = _storeTabButton.Get()) _storeHandler = store->OnClick.Add([this] { OnStoreTabClicked(); });
  _playerData->isFirstTime = false;
  _playerData->SaveGlobalData();
}

void MainMenuTutorial::OnStoreTabClicked() {
  Show(_storeFinger, false);
  Show(_playTabFinger, true);
  if (engine::Button* play = _playTabButton.Get()) _playHandler = play->OnClick.Add([this] { OnPlayTabClicked(); });
  if (engine::Button* store = _storeTabButton.Get()) store->OnClick.Remove(_storeHandler);
}

void MainMenuTutorial::OnPlayTabClicked() {
  Show(_playTabFinger, false);
  if (engine::Button* play = _playTabButton.Get()) play->OnClick.Remove(_playHandler);
}
