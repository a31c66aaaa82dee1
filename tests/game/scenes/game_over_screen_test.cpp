/*
 * Checks that the game over screen tells the player when saving failed and stays silent when it
 * worked. Both tests build the screen in a scene, save a record through the world's prefs and then
 * activate the screen.
 */
#include "game/scenes/game_over_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "support/failing_store.h"
#include "tests/shipped_kinds.h"

namespace {

using FullDiskStore = testing_support::FailingStore;

struct GameOverScreenTest : ::testing::Test {
  engine::World world;
  Scenes::GameOverScreen screen;

  void Build() {
    // The builder runs inside LoadSceneNow and fills in screen, so Build must come before
    // EndThePlay, which uses screen.root.
    world.Scenes().Register(0, "T", [this](engine::Scene& s) { screen = Scenes::BuildGameOverScreen(s); });
    world.Scenes().LoadSceneNow(0);
  }
  // What the end of a play does before it shows the screen.
  void EndThePlay() {
    SaveSystem::PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.money = 120;
    record.SaveGlobalData();
    screen.root->SetActive(true);
  }
};

TEST_F(GameOverScreenTest, AFailedSaveIsSaidOnTheScreen) {
  // Set before the save, so that the record's write goes to the failing store.
  engine::SetPrefs(world, std::make_unique<FullDiskStore>());
  Build();
  EndThePlay();
  const std::string& shown = screen.saveError->GetText();
  EXPECT_NE(shown.find("could NOT be saved"), std::string::npos) << shown;
  EXPECT_NE(shown.find("disk is full"), std::string::npos) << shown;
}

TEST_F(GameOverScreenTest, AGoodSaveShowsNoError) {
  Build();
  EndThePlay();
  EXPECT_EQ(screen.saveError->GetText(), "");
}

}  // namespace
