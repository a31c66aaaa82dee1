// The main menu on a 540 × 960 phone screen, pressed where a finger would: the skills shop and
// the settings popup slide or pop over the play screen. SPIREHOLD_MENU_SHOTS=DIR writes the
// frames as PNGs.
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "render/frontend.h"
#include "render/screenshot.h"
#include "tests/shipped_kinds.h"

namespace {

// Each test works on a live world: SetUp loads the menu over saved progress, Press taps through
// the scene's own pointer, and the world must be stepped for slides to run. Draw copies the frame
// into pixels, which Backdrop and the tests' counting loops read, so a reading shows the menu as
// of the last Draw and not the last Press.
class MainMenuScreen : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    // The driver has to be named before the frontend opens, and the final 1 replaces a value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    frontend = render::Frontend::Open({kWidth, kHeight, "menu", true}, error);
    ASSERT_TRUE(frontend) << error;
    // The store must be in place before PlayerData is built on it two steps further down.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    // A player some plays in: two skills bought, one equipped, two slots.
    SaveSystem::PlayerData player(ShippedKinds(), engine::Prefs(world));
    player.money = 340.f;
    player.isFirstTime = false;
    player.skills->Get("rapidFire").Level = 2;
    player.skills->Get("shield").Level = 1;
    player.skillSlotsBought = 2;
    player.EquipSkill(player.skills->Get("rapidFire"));
    // The player object is local to SetUp, so the scene loaded below can learn of these values
    // through the store alone. They have to be saved before the load.
    player.SaveGlobalData();
    Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                               Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json"));
    scene = &world.Scenes().LoadSceneNow(Scenes::kMainMenuName);
    // The pointer is taken from the loaded scene, so the size is set after the load and has to be
    // set again whenever a test loads the menu anew.
    Pointer().SetScreenSize({kWidth, kHeight});
    world.Step(1.f / 60.f);
  }
  engine::UiPointer& Pointer() { return scene->Get<engine::UiPointer>(); }
  // Taps the centre of the named object's rectangle, worked out for the same screen size the
  // pointer was given, and returns the pointer's answer. The name must exist in the scene and
  // carry a RectTransform, since both lookups are used unchecked.
  bool Press(const char* name) {
    const engine::Rect r = scene->Find(name)->GetComponent<engine::RectTransform>()->ScreenRect({kWidth, kHeight});
    return Pointer().Press(r.Center());
  }
  // Shadows are off for these frames. The pixels are refreshed on each call, whether or not a
  // picture is written.
  void Draw(const char* shotName) {
    frontend->DrawFrame(*scene, {false});
    pixels = frontend->ReadPixels();
    if (const char* dir = std::getenv("SPIREHOLD_MENU_SHOTS")) {
      std::string error;
      render::WritePng(std::string(dir) + "/" + shotName + ".png", kWidth, kHeight, pixels, error);
    }
  }
  // Share of the pixels of rows y0..y1 showing the menu's green backdrop.
  float Backdrop(int y0, int y1) const {
    int hits = 0, all = 0;
    // Row y1 is left out, and so are 30 columns at either side, which leaves 480 pixels a row:
    // rows 300 to 700 give 192000 samples. The range must hold at least one row, or the share
    // would divide by zero.
    for (int y = y0; y < y1; ++y)
      for (int x = 30; x < kWidth - 30; ++x, ++all) {
        // Four bytes a pixel, row after row from the top: pixel (30, 300) starts at (300 * 540 +
        // 30) * 4 = 648120.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        // The backdrop's own dark green (41, 77, 56), not the buttons' brighter one.
        hits += std::abs(r - 41) < 14 && std::abs(g - 77) < 14 && std::abs(b - 56) < 14 ? 1 : 0;
      }
    return static_cast<float>(hits) / static_cast<float>(all);
  }

  engine::World world;
  std::unique_ptr<render::Frontend> frontend;
  // Owned by the world. Pointer, Press and Draw all go through it, so a test that loads the menu
  // again must point it at the new scene.
  engine::Scene* scene = nullptr;
  std::vector<std::uint8_t> pixels;
};

TEST_F(MainMenuScreen, TheSkillsTabSlidesTheSkillsShopOverThePlayScreen) {
  Draw("menu_play");
  const float before = Backdrop(300, 700);
  ASSERT_TRUE(Press("SkillsTab"));
  // Forty frames are two thirds of a second, time for the slide to end before the picture is
  // taken.
  world.StepFrames(40, 1.f / 60.f);
  Draw("skills_shop");
  // Without this the low share after the slide would prove nothing, as the band might have held no
  // backdrop to begin with.
  EXPECT_GT(before, 0.5f);
  EXPECT_LT(Backdrop(300, 700), 0.05f);
  ASSERT_TRUE(Press("UpgradeSkillButton Shield")) << "a finger reaches the entries at phone size";
  ASSERT_TRUE(Press("PlayTab"));
  world.StepFrames(40, 1.f / 60.f);
  Draw("menu_back");
  EXPECT_GT(Backdrop(300, 700), 0.5f);
}

TEST_F(MainMenuScreen, TheSettingsPopupShadesTheMenuAndClosesAgain) {
  Draw("menu_play");
  // The limits below are relative to this reading, because buttons and labels may cover part of
  // the band.
  const float before = Backdrop(100, 250);
  ASSERT_TRUE(Press("SettingsButton"));
  world.Step(1.f / 60.f);
  Draw("settings");
  EXPECT_LT(Backdrop(100, 250), before * 0.5f) << "the popup's shade dims the menu";
  ASSERT_TRUE(Press("ShadowsToggle"));
  ASSERT_TRUE(Press("CloseSettingsButton"));
  world.Step(1.f / 60.f);
  Draw("menu_closed");
  // The band has 150 * 480 = 72000 samples, so the two readings may differ by fewer than about
  // 1440 pixels.
  EXPECT_NEAR(Backdrop(100, 250), before, 0.02f);
}

TEST_F(MainMenuScreen, TheGuidesFingerOverThePlayTabStaysInSightOverTheOpenStore) {
  SaveSystem::PlayerData player(ShippedKinds(), engine::Prefs(world));
  player.money = 50.f;  // first time, more than 10 coins: the guided visit
  player.SaveGlobalData();
  // The running menu was built from SetUp's player, so it is loaded again for the new save to
  // count.
  scene = &world.Scenes().LoadSceneNow(Scenes::kMainMenuName);
  Pointer().SetScreenSize({kWidth, kHeight});
  world.Step(1.f / 60.f);
  ASSERT_TRUE(Press("StoreTab"));
  world.StepFrames(40, 1.f / 60.f);
  Draw("guide_buy");
  // The arrow beside the first buy button, pointing at it, drawn over the store.
  const engine::Rect buy = scene->Find("BuyButton Damage")->GetComponent<engine::RectTransform>()->ScreenRect({kWidth, kHeight});
  // Counts strong yellow pixels in the 40 columns just left of the button, over the button's full
  // height.
  int pointing = 0;
  for (int y = static_cast<int>(buy.y); y < static_cast<int>(buy.y + buy.height); ++y)
    for (int x = static_cast<int>(buy.x) - 40; x < static_cast<int>(buy.x); ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      pointing += pixels[i] > 200 && pixels[i + 1] > 170 && pixels[i + 2] < 90 ? 1 : 0;
    }
  EXPECT_GT(pointing, 100) << "the arrow beside the buy button";
  ASSERT_TRUE(Press("BuyButton Damage")) << "the guide points at the play tab after a purchase";
  // No step runs between the purchase and this frame, so the arrow has to move in answer to the
  // press itself.
  Draw("guide_store");
  const engine::Rect tab = scene->Find("PlayTab")->GetComponent<engine::RectTransform>()->ScreenRect({kWidth, kHeight});
  int yellow = 0;
  // The strip is the 45 rows directly above the tab, across its whole width, where the open
  // store's panel would hide an arrow drawn beneath it.
  for (int y = static_cast<int>(tab.y) - 45; y < static_cast<int>(tab.y); ++y)
    for (int x = static_cast<int>(tab.x); x < static_cast<int>(tab.x + tab.width); ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      yellow += pixels[i] > 200 && pixels[i + 1] > 170 && pixels[i + 2] < 90 ? 1 : 0;
    }
  EXPECT_GT(yellow, 200) << "the arrow just above the play tab, drawn over the store panel";
}

}  // namespace
