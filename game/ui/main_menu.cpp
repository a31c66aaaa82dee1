/*
 * Wires the main menu's four buttons: one loads the game scene, the other three switch between the
 * play view and the store and skills panels. Handlers are bound on enabling and removed on
 * disabling, so hiding and showing the menu doesn't stack them. The panels keep their own state;
 * the menu only tells them to open or close.
 */
#include "game/ui/main_menu.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/common/scene_ids.h"
#include "game/shops/skills_shop.h"
#include "game/shops/store.h"

void MainMenu::Configure(const Setup& setup) {
  _startButton = setup.startButton;
  _playTabButton = setup.playTabButton;
  _store = setup.store;
  _skillsStore = setup.skillsStore;
  _storeTabButton = setup.storeTabButton;
  _skillsTabButton = setup.skillsTabButton;
}

void MainMenu::OnEnable() {
  if (engine::Button* b = _startButton.Get()) b->OnClick.Add([this] { StartGame(); }, this);
  if (engine::Button* b = _playTabButton.Get()) b->OnClick.Add([this] { OpenTab(); }, this);
  if (engine::Button* b = _storeTabButton.Get()) b->OnClick.Add([this] { OpenStore(); }, this);
  if (engine::Button* b = _skillsTabButton.Get()) b->OnClick.Add([this] { OpenSkills(); }, this);
  // Whatever speed or pause the last play left behind.
  GetWorld().GetTime().SetTimeScale(1.f);
}

void MainMenu::OnDisable() {
  // Goes through pointers to the refs; a button missing from the scene or already gone is skipped.
  for (const auto* button : {&_startButton, &_playTabButton, &_storeTabButton, &_skillsTabButton})
    if (engine::Button* b = button->Get()) b->OnClick.RemoveOwner(this);
}

void MainMenu::StartGame() { GetWorld().Scenes().LoadScene(Scenes::kGameSceneIndex); }

// The play view has no panel of its own here: it is what shows with both shops closed.
void MainMenu::OpenTab() {
  if (MenuShop::Store* store = _store.Get()) store->CloseShop();
  if (SkillsShop::SkillsShop* skills = _skillsStore.Get()) skills->CloseShop();
}

// Each opening also closes the other panel, so the tabs work in whatever order they are clicked.
void MainMenu::OpenStore() {
  if (MenuShop::Store* store = _store.Get()) store->OpenShop();
  if (SkillsShop::SkillsShop* skills = _skillsStore.Get()) skills->CloseShop();
}

void MainMenu::OpenSkills() {
  if (SkillsShop::SkillsShop* skills = _skillsStore.Get()) skills->OpenShop();
  if (MenuShop::Store* store = _store.Get()) store->CloseShop();
}
