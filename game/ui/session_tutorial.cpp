/*
 * Starts a coroutine for a first-time player that waits until enough ingots are held, then shows
 * the finger and listens for a single press of the shop button.
 */
#include "game/ui/session_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/progression/player_data.h"

void SessionTutorial::Configure(const Setup& setup) {
  _storeFinger = setup.storeFinger;
  _storeButton = setup.storeButton;
}

void SessionTutorial::Start() {
  if (!_playerData || !_playerData->isFirstTime) return;
  StartTask(TutorialSequence());
}

engine::Task SessionTutorial::TutorialSequence() {
  co_await engine::WaitUntil([this] { return _playerData->Ingots() >= kIngotsToShow; });
  if (_storeFinger) _storeFinger->SetActive(true);
  // Bound only once the finger is due, so earlier presses of the button do not count.
  if (_storeButton) _storeButton->OnClick.Add([this] { OnStoreButtonClicked(); }, this);
}

void SessionTutorial::OnStoreButtonClicked() {
  if (_storeFinger) _storeFinger->SetActive(false);
  if (_storeButton) _storeButton->OnClick.RemoveOwner(this);
}
