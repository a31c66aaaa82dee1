/*
 * Walks a first-time player through the menu by showing and hiding finger pointers. With enough
 * money the steps run from the store tab to a purchase to the play tab, driven by tab clicks and
 * by drops in the player's money. _awaitingPurchase and _bought hold the step reached, and Release
 * unbinds everything at the end or on disabling.
 */
#include "game/ui/main_menu_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/progression/player_data.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MainMenuTutorial::Configure(const Setup& setup) {
  _navbar = setup.navbar;
  _playButtonFinger = setup.playButtonFinger;
  _storeFinger = setup.storeFinger;
  _storeTabButton = setup.storeTabButton;
  _playTabFinger = setup.playTabFinger;
  _playTabButton = setup.playTabButton;
  _buyFinger = setup.buyFinger;
}

void MainMenuTutorial::Start() {
  if (!_playerData || !_playerData->isFirstTime) return;
  // At 10 coins or fewer only Start is offered, with the navbar hidden. No handler is bound and
  // the first-time flag stays set, so the guide can still run on a later visit.
  if (_playerData->Money() <= kGuideMoney) {
    Show(_navbar, false);
    Show(_playButtonFinger, true);
    return;
  }
  // The baseline must be taken before the first change arrives, or a purchase couldn't be told
  // from income.
  _money = _playerData->Money();
  _playerData->OnMoneyChanged.Add([this] { OnMoneyChanged(); }, this);
  // Button handlers are bound without an owner, so their ids are kept to remove them one by one.
  if (engine::Button* play = _playTabButton.Get()) _playHandler = play->OnClick.Add([this] { OnPlayTabClicked(); });
  PointAtStore();
}

// The record and the tabs outlive this component within the scene; its handlers go with it.
void MainMenuTutorial::OnDisable() { Release(); }

void MainMenuTutorial::PointAtStore() {
  Show(_storeFinger, true);
  Show(_playTabFinger, false);
  Show(_buyFinger, false);
  _awaitingPurchase = false;
  // Also reached on returning from the store; the id check prevents a second binding.
  if (engine::Button* store = _storeTabButton.Get(); store && !_storeHandler)
    _storeHandler = store->OnClick.Add([this] { OnStoreTabClicked(); });
}

// In the store the guide waits for the purchase it pointed at.
void MainMenuTutorial::OnStoreTabClicked() {
  Show(_storeFinger, false);
  Show(_buyFinger, true);
  _awaitingPurchase = true;
  // Unbound until PointAtStore binds it again, so more store clicks don't move the fingers.
  if (engine::Button* store = _storeTabButton.Get()) store->OnClick.Remove(_storeHandler);
  _storeHandler = 0;
}

void MainMenuTutorial::OnMoneyChanged() {
  const float money = _playerData->Money();
  const bool spent = money < _money;
  // The baseline follows income too: 50 to 60 is no purchase, and a later 60 to 35 is.
  _money = money;
  if (!spent || _bought) return;
  _bought = true;
  _awaitingPurchase = false;
  Show(_storeFinger, false);
  Show(_buyFinger, false);
  Show(_playTabFinger, true);
  // Saved at the purchase, not at the last click, so leaving the menu now doesn't bring the guide
  // back.
  _playerData->isFirstTime = false;
  _playerData->SaveGlobalData();
}

// Back on the play tab before buying, the guide points at the store again; after the purchase
// the guide is done.
void MainMenuTutorial::OnPlayTabClicked() {
  if (!_bought) {
    // A play click before the store was opened changes nothing, as its finger is still showing.
    if (_awaitingPurchase) PointAtStore();
    return;
  }
  Show(_playTabFinger, false);
  Release();
}

void MainMenuTutorial::Release() {
  if (_playerData) _playerData->OnMoneyChanged.RemoveOwner(this);
  if (engine::Button* store = _storeTabButton.Get(); store && _storeHandler) store->OnClick.Remove(_storeHandler);
  if (engine::Button* play = _playTabButton.Get(); play && _playHandler) play->OnClick.Remove(_playHandler);
  // Zeroed ids let OnDisable call this again after the guide has ended without removing anything
  // twice.
  _storeHandler = _playHandler = 0;
}
