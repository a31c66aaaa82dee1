/*
 * Drives the real main menu through MainMenuWorld: a test stores a save if it needs one, loads the
 * menu, presses widgets by object name and steps frames. Results are read back from the scene's
 * objects, the stored save, the time scale or the text report. A save has to be stored before the
 * load for the menu to be built from it. Press reports whether a widget took the press, so a
 * refused button shows up as false, and thirty steps give a sliding panel time to arrive.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/services/display_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/scenes/main_menu_report.h"
#include "game/scenes/main_menu_world.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

// The panels open and close by sliding, so their anchored y tells the two states apart.
float PanelY(MainMenuWorld& w, const char* name) {
  return w.Find(name)->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
}

TEST(MainMenuScene, AFreshInstallShowsOnlyStartWithAFingerOnItAtSixtyWithoutShadows) {
  MainMenuWorld w;
  // Set to 1 before the load so that the 0 read afterwards shows that entering the menu changed
  // it.
  w.world.Get<engine::DisplaySettings>().SetQualityLevel(1);
  w.Load();
  EXPECT_FALSE(w.Find("Navbar")->ActiveSelf());
  EXPECT_TRUE(w.Find("PlayButtonFinger")->ActiveSelf());
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().TargetFrameRate(), 60);
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().QualityLevel(), 0);
  EXPECT_EQ(w.Find("SkillsPanel")->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 3000.f);
  std::ostringstream report;
  Scenes::DescribeMainMenu(w.world, report);
  EXPECT_NE(report.str().find("coins: 0\n"), std::string::npos) << report.str();
  // The text runs on into the Regeneration row, which also pins the order: Health comes first
  // under Defence, with Regeneration straight after it.
  EXPECT_NE(report.str().find("store Defence:\n  Health \u00b7 Lv 0 (24 \u2192 36): price 10, cannot buy\n  Regeneration"), std::string::npos)
      << report.str();
  EXPECT_NE(report.str().find("Unlock Coins: price 120, cannot buy"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("Rapid Fire: not bought, price 500, cannot buy"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("slots: 1 of 4 bought; [empty]; next slot 300, cannot buy"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("guide: new player"), std::string::npos) << report.str();
}

TEST(MainMenuScene, TheTabsOpenOnePanelAndCloseTheOther) {
  MainMenuWorld w;
  // Clearing isFirstTime starts the menu as for a returning player, without the new player's
  // guide.
  w.Store(50.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  // The closed positions are read from the loaded menu before any press, so the later checks do
  // not depend on particular coordinates.
  const float skillsClosed = PanelY(w, "SkillsPanel");
  const float storeClosed = PanelY(w, "StorePanel");
  ASSERT_TRUE(w.Press("SkillsTab"));
  w.Step(30);
  EXPECT_LT(PanelY(w, "SkillsPanel"), skillsClosed) << "the skills panel slid into view";
  // The refusal comes from the price: a new save's next slot costs 300, as the report in the test
  // above shows.
  EXPECT_FALSE(w.Press("BuySlotButton")) << "50 coins do not buy a slot";

  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  EXPECT_EQ(PanelY(w, "SkillsPanel"), skillsClosed) << "the store tab closes the skills shop";
  EXPECT_NE(PanelY(w, "StorePanel"), storeClosed) << "and opens the store";

  ASSERT_TRUE(w.Press("SkillsTab"));
  w.Step(30);
  EXPECT_EQ(PanelY(w, "StorePanel"), storeClosed) << "the skills tab closes the store";
  ASSERT_TRUE(w.Press("PlayTab"));
  w.Step(30);
  EXPECT_EQ(PanelY(w, "SkillsPanel"), skillsClosed) << "the play tab closes both";
  EXPECT_EQ(PanelY(w, "StorePanel"), storeClosed);
}

TEST(MainMenuScene, TheGuideLeadsThroughTheRealTabs) {
  MainMenuWorld w;
  // Just over ten coins, enough for the one upgrade that the guide waits for.
  w.Store(10.5f);
  w.Load();
  EXPECT_TRUE(w.Find("Navbar")->ActiveSelf());
  EXPECT_TRUE(w.Find("StoreFinger")->ActiveSelf());
  // Loading the menu leaves the flag set; it is found cleared after the purchase below.
  EXPECT_TRUE(w.Stored()->isFirstTime);
  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  EXPECT_FALSE(w.Find("StoreFinger")->ActiveSelf());
  EXPECT_FALSE(w.Find("PlayTabFinger")->ActiveSelf()) << "waits for a purchase";
  // ActiveInHierarchy also requires the finger's parents to be active, so a finger inside a hidden
  // panel would not pass.
  EXPECT_TRUE(w.Find("BuyFinger")->ActiveInHierarchy()) << "and points at it";
  ASSERT_TRUE(w.Press("BuyButton Damage")) << "the finger does not cover the button";
  EXPECT_FALSE(w.Find("BuyFinger")->ActiveSelf());
  EXPECT_TRUE(w.Find("PlayTabFinger")->ActiveSelf());
  EXPECT_FALSE(w.Stored()->isFirstTime);
  ASSERT_TRUE(w.Press("PlayTab"));
  EXPECT_FALSE(w.Find("PlayTabFinger")->ActiveSelf());
}

TEST(MainMenuScene, EnteringFromAPausedPlayRestoresNormalSpeedAndStartLoadsTheGame) {
  MainMenuWorld w;
  // A paused play leaves the time scale at 0. It is set before the load because entering the menu
  // is what has to restore it.
  w.world.GetTime().SetTimeScale(0.f);
  w.Load();
  EXPECT_EQ(w.world.GetTime().TimeScale(), 1.f);
  ASSERT_TRUE(w.Press("StartButton"));
  // One frame is run between the press and the check so that the scene change can take place.
  w.Step();
  EXPECT_EQ(w.world.Scenes().ActiveBuildIndex(), 1);
}

TEST(MainMenuScene, TheSkillsListScrollsItsLastCellIntoReach) {
  MainMenuWorld w;
  w.Store(2000.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  ASSERT_TRUE(w.Press("SkillsTab"));
  w.Step(30);
  // True when the topmost widget at the named object's centre is that object or a direct child of
  // it, such as a button's caption. A point with nothing under it gives false.
  const auto reaches = [&](const char* name) {
    engine::GameObject* top = w.Pointer().TopmostAt(w.ScreenCentre(name));
    return top && (top == w.Find(name) || top->GetTransform().Parent() == &w.Find(name)->GetTransform());
  };
  // Screen y grows downwards here, so the bottom edge is y plus height and a larger value lies
  // lower.
  const auto bottom = [&](const char* name) {
    const engine::Rect r = w.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect(w.Pointer().ScreenSize());
    return r.y + r.height;
  };
  ASSERT_TRUE(reaches("BuySkillButton RapidFire"));
  EXPECT_GT(bottom("SkillCell Luckiness"), bottom("SkillsList")) << "the last cell does not fit at first";
  ASSERT_TRUE(w.Pointer().Scroll(w.ScreenCentre("SkillsList"), 2000.f));
  w.Step();
  // Half a pixel is allowed for rounding in the layout.
  EXPECT_LE(bottom("SkillCell Luckiness"), bottom("SkillsList") + 0.5f) << "scrolled to the end, it does";
  EXPECT_TRUE(reaches("BuySkillButton Luckiness"));
  ASSERT_TRUE(w.Press("BuySkillButton Luckiness"));
  // Read from the stored save, so the purchase has to be written and not only shown.
  EXPECT_EQ(w.Stored()->skills->Get("luckiness").Level, 1);
}

}  // namespace

namespace {

// Phones taller than 9:16, tablets and desktop windows: the menu's layout stays whole on screen.
TEST(MainMenuScene, EveryControlStaysOnScreenAtOtherShapesOfWindow) {
  // Width over height is about 1.78, 0.43 and 0.75 here, against 0.5625 for 9:16, so windows both
  // wider and narrower than that shape are covered.
  for (const engine::Vec2 size : {engine::Vec2{1280.f, 720.f}, engine::Vec2{450.f, 1050.f}, engine::Vec2{768.f, 1024.f}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    MainMenuWorld w;
    w.Store(2000.f, [](PlayerData& d) { d.isFirstTime = false; });
    w.Load();
    w.Pointer().SetScreenSize(size);
    auto onScreen = [&](const char* name) {
      const engine::Rect r = w.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect(size);
      // All four edges are tested, with half a pixel of slack for rounding.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.x + 0.5f && r.y + r.height <= size.y + 0.5f)
          << name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    };
    for (const char* name : {"CoinsPlate", "SettingsButton", "StartButton", "Navbar"}) onScreen(name);
    ASSERT_TRUE(w.Press("StoreTab"));
    w.Step(30);
    // Measured only after the thirty steps, since a panel still sliding could lie partly off
    // screen.
    onScreen("StorePanel");
    EXPECT_TRUE(w.Press("StoreDefenceTab")) << "the store's tabs can be pressed";
    EXPECT_TRUE(w.Press("SkillsTab"));
  }
}

}  // namespace

namespace main_menu_test {
namespace {

// A finger on a settings row's label or its far end works the row's toggle, as on the box.
TEST(MainMenuScene, APressAnywhereOnASettingsRowWorksItsToggle) {
  MainMenuWorld w;
  w.Load();
  ASSERT_TRUE(w.Press("SettingsButton"));
  w.Step(30);
  const auto row = [&](const std::string& name) {
    return w.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect(w.Pointer().ScreenSize());
  };
  const auto toggle = [&](const std::string& name) { return w.Find(name)->GetComponent<engine::Toggle>()->IsOn(); };
  const engine::Rect fps30 = row("Fps30ToggleRow");
  // Ten pixels inside the row's right end and halfway down, well away from the toggle's box.
  EXPECT_TRUE(w.Pointer().Press({fps30.x + fps30.width - 10.f, fps30.Center().y}));
  EXPECT_TRUE(toggle("Fps30Toggle"));
  // The two frame rate toggles exclude each other: turning one on turns the other off.
  EXPECT_FALSE(toggle("Fps60Toggle"));
  EXPECT_TRUE(w.Pointer().Press(w.ScreenCentre("Fps60ToggleRow")));
  EXPECT_TRUE(toggle("Fps60Toggle"));
  const engine::Rect shadows = row("ShadowsToggleRow");
  EXPECT_TRUE(w.Pointer().Press(shadows.Center()));
  EXPECT_TRUE(toggle("ShadowsToggle"));
  // Thirty pixels past the right edge nothing takes the press, and the toggle keeps the state it
  // was given above.
  EXPECT_FALSE(w.Pointer().Press({shadows.x + shadows.width + 30.f, shadows.Center().y})) << "beside the row";
  EXPECT_TRUE(toggle("ShadowsToggle"));
}

}  // namespace
}  // namespace main_menu_test

namespace {

// The slot offer goes whole, coin and all, once the last slot is bought; it shows again with
// its price while a slot is left.
TEST(MainMenuScene, TheSlotOfferLeavesNoLoneCoinAtFourSlots) {
  // Three slots bought leave one to sell and four leave none, so the two runs sit on either side
  // of the limit.
  for (int slots : {3, 4}) {
    MainMenuWorld w;
    // Enough coins that the offer does not depend on what the player can afford.
    w.Store(5000.f, [slots](PlayerData& d) {
      d.isFirstTime = false;
      while (d.skillSlotsBought < slots) d.AddSkillSlot();
    });
    w.Load();
    // Searched for under BuySlot, so a price of the same name elsewhere in the menu cannot be
    // picked up.
    engine::Transform* found = w.Find("BuySlot")->GetTransform().Find("CostPrice");
    ASSERT_NE(found, nullptr);
    engine::GameObject* price = &found->GetGameObject();
    const bool offered = slots < 4;
    // Checked through the hierarchy, so hiding either the price itself or a parent of it counts as
    // gone.
    EXPECT_EQ(price->ActiveInHierarchy(), offered) << slots;
    EXPECT_EQ(w.Find("BuySlotButton")->ActiveInHierarchy(), offered) << slots;
  }
}

}  // namespace
