#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/services/display_settings.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/main_menu_report.h"
#include "game/scenes/main_menu_world.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

float PanelY(MainMenuWorld& w, const char* name) {
  return w.Find(name)->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
}

TEST(MainMenuScene, AFreshInstallShowsOnlyStartWithAFingerOnItAtSixtyWithoutShadows) {
  MainMenuWorld w;
  w.world.Get<engine::DisplaySettings>().SetQualityLevel(1);
  w.Load();
  EXPECT_FALSE(w.Find("Navbar")->ActiveSelf());
  EXPECT_TRUE(w.Find("PlayButtonFinger")->ActiveSelf());
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().TargetFrameRate(), 60);
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().QualityLevel(), 0);
  EXPECT_EQ(w.Find("SkillsPanel")->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 3000.f);
  std::ostringstream report;
  Scenes::DescribeMainMenu(w.Scene(), report);
  EXPECT_NE(report.str().find("coins: 0\n"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("Rapid Fire: not bought, price 500, cannot buy"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("slots: 1 of 4 bought; [empty]; next slot 300, cannot buy"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("guide: new player"), std::string::npos) << report.str();
}

TEST(MainMenuScene, TheSkillsTabOpensItsPanelAndThePlayTabClosesIt) {
  MainMenuWorld w;
  w.Store(50.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  const float closed = PanelY(w, "SkillsPanel");
  ASSERT_TRUE(w.Press("SkillsTab"));
  w.Step(30);
  const float open = PanelY(w, "SkillsPanel");
  EXPECT_LT(open, closed) << "the skills panel slid into view";
  ASSERT_TRUE(w.Press("BuySlotButton") == false) << "50 coins do not buy a slot";

  ASSERT_TRUE(w.Press("PlayTab"));
  w.Step(30);
  EXPECT_EQ(PanelY(w, "SkillsPanel"), closed);
}

TEST(MainMenuScene, EnteringFromAPausedPlayRestoresNormalSpeedAndStartLoadsTheGame) {
  MainMenuWorld w;
  w.world.GetTime().SetTimeScale(0.f);
  w.Load();
  EXPECT_EQ(w.world.GetTime().TimeScale(), 1.f);
  ASSERT_TRUE(w.Press("StartButton"));
  w.Step();
  EXPECT_EQ(w.world.Scenes().ActiveBuildIndex(), 1);
}

}  // namespace
