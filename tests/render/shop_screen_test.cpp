/*
 * Drives the shop and the main menu's store through pointer presses and judges the result by the
 * colours of the drawn pixels. A test that needs a certain player record saves it into the world's
 * in-memory preferences first, because the scene is loaded afterwards. It then presses a tab,
 * steps enough frames for the slide to end, and draws. Draw leaves the frame in a shared pixel
 * buffer, from which Share and Grassy measure how much of a band of rows has a given colour.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "render/frontend.h"
#include "render/screenshot.h"
#include "tests/shipped_kinds.h"

namespace {

// The shipped game scene on a 540 × 960 phone screen, half the canvas's size.
class ShopScreen : public ::testing::Test {
 protected:
  // Canvas points are measured from the centre with y up, so canvas (x, y) lands on screen (270 +
  // x / 2, 480 - y / 2). The damage tab at (-350, -880) is therefore pressed at (95, 920).
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    // Must be set before the frontend opens, since SDL reads it when it picks its video driver.
    // The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    frontend = render::Frontend::Open({kWidth, kHeight, "shop", true}, error);
    ASSERT_TRUE(frontend) << error;
    // Each test gets a new, empty store, and it has to be in place before a test builds PlayerData
    // on engine::Prefs.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
  }
  // Call this after saving any player record the test depends on.
  void LoadGame() {
    Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    scene = &world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    // Presses are given in window pixels, so the pointer needs the window's size before the first
    // one.
    scene->Get<engine::UiPointer>().SetScreenSize({kWidth, kHeight});
    world.Step(1.f / 60.f);
  }
  void Draw(const char* shotName) {
    frontend->DrawFrame(*scene, {false});
    pixels = frontend->ReadPixels();
    // Pictures are written only when this variable names a directory; the checks read the pixel
    // buffer and do not depend on them.
    if (const char* dir = std::getenv("SPIREHOLD_SHOP_SHOTS")) {
      std::string error;
      render::WritePng(std::string(dir) + "/" + shotName + ".png", kWidth, kHeight, pixels, error);
    }
  }
  // Share of the pixels in a screen band that `test` takes (r, g, b).
  template <class Pred>
  float Share(int y0, int y1, Pred test) const {
    // The band runs from y0 up to but not including y1 and leaves out 30 columns at each side. It
    // must hold at least one row, or the result is 0 / 0.
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 30; x < kWidth - 30; ++x) {
        // Four bytes per pixel, rows without padding: the pixel at column 0 of row 1 starts at
        // byte 2160.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        hits += test(int(pixels[i]), int(pixels[i + 1]), int(pixels[i + 2])) ? 1 : 0;
        ++all;
      }
    return static_cast<float>(hits) / static_cast<float>(all);
  }
  // Green standing out, as the grass does.
  float Grassy(int y0, int y1) const {
    // Green must lead both other channels by more than 30: (60, 120, 50) counts as grass, a grey
    // or white panel pixel does not.
    return Share(y0, y1, [](int r, int g, int b) { return g > r + 30 && g > b + 30; });
  }

  engine::World world;
  std::unique_ptr<render::Frontend> frontend;
  // Points to a scene the world holds; it stays null until a test loads one, and Draw dereferences
  // it.
  engine::Scene* scene = nullptr;
  std::vector<std::uint8_t> pixels;
};

TEST_F(ShopScreen, TheShopSlidesUpBetweenTheTabBarAndTheSkillBarAndBackDown) {
  LoadGame();
  // The open panel spans canvas y -830 .. -570: screen rows 765 .. 895.
  Draw("shop_closed");
  // The rows measured lie ten inside the panel's span at top and bottom, which keeps its edges out
  // of the share.
  EXPECT_GT(Grassy(775, 885), 0.9f);
  auto& pointer = scene->Get<engine::UiPointer>();
  // The damage tab's button, pressed where it shows: canvas (-350, -880).
  ASSERT_TRUE(pointer.Press({kWidth / 2.f - 175.f, kHeight / 2.f + 440.f}));
  world.StepFrames(40, 1.f / 60.f);
  Draw("shop_damage");
  EXPECT_LT(Grassy(775, 885), 0.05f);
  // The skill bar's row and its titles above it stay clear: canvas y -550 .. -320.
  EXPECT_GT(Grassy(640, 755), 0.9f);
  // Pressing another tab while the shop is open changes the list and leaves the panel up; the
  // second press on that same tab further down closes it.
  ASSERT_TRUE(pointer.Press({kWidth / 2.f + 175.f, kHeight / 2.f + 440.f}));
  world.StepFrames(40, 1.f / 60.f);
  Draw("shop_income");
  EXPECT_LT(Grassy(775, 885), 0.05f);
  ASSERT_TRUE(pointer.Press({kWidth / 2.f + 175.f, kHeight / 2.f + 440.f}));
  world.StepFrames(40, 1.f / 60.f);
  Draw("shop_closed_again");
  EXPECT_GT(Grassy(775, 885), 0.9f);
}

TEST_F(ShopScreen, AListLongerThanThePanelScrollsUnderTheWheel) {
  SaveSystem::PlayerData veteran(ShippedKinds(), engine::Prefs(world));
  // Five opened rows make the damage list longer than the panel, so there is something to scroll.
  veteran.damageUpgradesRowsOpened = 5;
  veteran.SaveGlobalData();
  LoadGame();
  auto& pointer = scene->Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.Press({kWidth / 2.f - 175.f, kHeight / 2.f + 440.f}));
  world.StepFrames(40, 1.f / 60.f);
  Draw("shop_damage_top");
  auto* bar = scene->Find("DamageTab")->GetComponentInChildren<engine::Scrollbar>();
  ASSERT_NE(bar, nullptr);
  // A value of 1 is the top of the list, and scrolling down lowers it.
  EXPECT_EQ(bar->Value(), 1.f);
  // Over the list, canvas (0, -700).
  ASSERT_TRUE(pointer.Scroll({kWidth / 2.f, kHeight / 2.f + 350.f}, 140.f));
  world.Step(1.f / 60.f);
  EXPECT_LT(bar->Value(), 1.f);
  Draw("shop_damage_scrolled");
}

TEST_F(ShopScreen, TheOpenShopLeavesTheSkillBarAndItsTitlesInSight) {
  SaveSystem::PlayerData player(ShippedKinds(), engine::Prefs(world));
  // The slots are added before the loop so that there is room for the skills it equips.
  for (int i = 0; i < 3; ++i) player.AddSkillSlot();
  for (auto& [type, skill] : player.AllSkills()) {
    skill->Level = 1;
    player.EquipSkill(*skill);
  }
  player.SaveGlobalData();
  LoadGame();
  Draw("skills_shop_closed");
  // The skill titles under the buttons: canvas y -510 .. -560, screen rows 735 .. 760 (the
  // buttons above them change as they recharge).
  const std::vector<std::uint8_t> closed = pixels;
  ASSERT_TRUE(scene->Get<engine::UiPointer>().Press({kWidth / 2.f, kHeight / 2.f + 440.f}));
  world.StepFrames(40, 1.f / 60.f);
  Draw("skills_shop_open");
  int changed = 0, titles = 0;
  for (int y = 735; y < 760; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      // Only the three colour bytes are compared; the fourth is ignored.
      changed += closed[i] != pixels[i] || closed[i + 1] != pixels[i + 1] || closed[i + 2] != pixels[i + 2] ? 1 : 0;
      titles += pixels[i] > 170 && pixels[i + 1] > 170 && pixels[i + 2] > 170 ? 1 : 0;
    }
  EXPECT_EQ(changed, 0);
  // Bright pixels prove that the titles are in the band. Otherwise an empty strip would also count
  // as unchanged.
  EXPECT_GT(titles, 100);
  // Confirms that the shop did open, without which the unchanged titles would prove nothing.
  EXPECT_LT(Grassy(775, 885), 0.05f);
}

TEST_F(ShopScreen, TheStoreSlidesInOverTheMainMenu) {
  SaveSystem::PlayerData player(ShippedKinds(), engine::Prefs(world));
  player.money = 75.f;
  player.isFirstTime = false;
  player.SaveGlobalData();
  Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
  // Unlike LoadGame, this also passes the main menu's data, as the scene loaded next is the menu.
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                             Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json"));
  scene = &world.Scenes().LoadSceneNow(Scenes::kMainMenuName);
  scene->Get<engine::UiPointer>().SetScreenSize({kWidth, kHeight});
  world.Step(1.f / 60.f);
  Draw("store_closed");
  // The menu's dark green backdrop, covered by the panel once it is open.
  auto backdrop = [](int r, int g, int b) { return g > r + 20 && g > b + 10; };
  // Taken before the click: the backdrop has to fill over half the band at first, so that its
  // later absence can be put down to the panel.
  const float before = Share(300, 600, backdrop);
  ASSERT_TRUE(scene->Get<engine::UiPointer>().ClickByName("StoreTab"));
  world.StepFrames(40, 1.f / 60.f);
  Draw("store_damage");
  EXPECT_GT(before, 0.5f);
  EXPECT_LT(Share(300, 600, backdrop), 0.05f);
}

}  // namespace
