#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "game/scenes/session_shop_builder.h"
#include "game/scenes/shop_guide.h"
#include "game/shops/session_shop.h"
#include "shop_fixture.h"

namespace {

using shops_test::PlayerData;

// The in-game shop as the game scene builds it, in a record loaded for a play.
class InGameShop : public shops_test::ShopWorld {
 protected:
  void Build() {
    Load(false, [this](engine::Scene& s) { parts = Scenes::BuildSessionShop(s, ShippedKinds()->upgrades); });
  }
  float PanelY() const { return Find<engine::RectTransform>("ShopPanel").AnchoredPosition().y; }
  engine::Vec2 Selector() const { return Find<engine::RectTransform>("ShopTabSelector").AnchoredPosition(); }
  bool Showing(const char* tab) const { return scene->Find(tab)->ActiveSelf(); }
  float TabX(const char* button) const { return Find<engine::RectTransform>(button).AnchoredPosition().x; }
  // Long enough for the slides to end.
  void Settle() { Frames(30); }

  Scenes::SessionShopParts parts;
  static constexpr float kOpen = 398.f;
  static constexpr float kClosed = 0.f;
};

TEST_F(InGameShop, EachTabButtonOpensItsTabAndClosesTheShopWhenItsTabIsShowing) {
  Build();
  EXPECT_EQ(PanelY(), kClosed);
  EXPECT_EQ(Selector(), engine::Vec2(0.f, 0.f));

  struct Step {
    const char* press;
    bool open;
    const char* showing;
  };
  const Step steps[] = {
      {"ShopDamageTab", true, "DamageTab"},   {"ShopDamageTab", false, "DamageTab"},
      {"ShopDamageTab", true, "DamageTab"},   {"ShopIncomeTab", true, "IncomeTab"},
      {"ShopIncomeTab", false, "IncomeTab"},  {"ShopDefenceTab", true, "DefenceTab"},
      {"ShopDamageTab", true, "DamageTab"},   {"ShopDefenceTab", true, "DefenceTab"},
      {"ShopDefenceTab", false, "DefenceTab"}, {"ShopIncomeTab", true, "IncomeTab"},
  };
  for (const Step& step : steps) {
    const std::string what = std::string(step.press) + (step.open ? " opens " : " closes on ") + step.showing;
    ASSERT_TRUE(Click(step.press)) << what;
    Settle();
    EXPECT_NEAR(PanelY(), step.open ? kOpen : kClosed, 1e-3f) << what;
    EXPECT_NEAR(Selector().y, step.open ? 14.f : 0.f, 1e-3f) << what;
    for (const char* tab : {"DamageTab", "DefenceTab", "IncomeTab"})
      EXPECT_EQ(Showing(tab), std::string(tab) == step.showing) << what << ": " << tab;
  }
  // The highlight stands under the tab last opened.
  EXPECT_NEAR(Selector().x, TabX("ShopIncomeTab"), 1e-3f);
}

TEST_F(InGameShop, TheOpenSlideOvershootsAndTheClosedPanelIsBelowTheScreen) {
  Build();
  ASSERT_TRUE(Click("ShopDefenceTab"));
  float highest = 0.f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, PanelY());
  }
  EXPECT_GT(highest, kOpen + 1.f);
  EXPECT_NEAR(PanelY(), kOpen, 1e-3f);
  // The panel hangs from its top edge at the bottom of the screen: closed, all of it is below.
  const auto& panel = Find<engine::RectTransform>("ShopPanel");
  EXPECT_EQ(panel.Pivot().y, 1.f);
  EXPECT_EQ(panel.AnchorMin().y, 0.f);
}

TEST_F(InGameShop, OpeningATabPutsEveryListBackAtItsTopOneFrameLater) {
  Build();
  for (const char* bar : {"DamageTab", "DefenceTab", "IncomeTab"})
    FindIn<engine::Scrollbar>(bar, "Scrollbar").SetValue(0.25f);
  ASSERT_TRUE(Click("ShopIncomeTab"));
  EXPECT_EQ(FindIn<engine::Scrollbar>("IncomeTab", "Scrollbar").Value(), 0.25f);
  Frames(1);
  for (const char* bar : {"DamageTab", "DefenceTab", "IncomeTab"})
    EXPECT_EQ(FindIn<engine::Scrollbar>(bar, "Scrollbar").Value(), 1.f) << bar;
}

TEST_F(InGameShop, TabsShowTheRowsUnlockedInTheStore) {
  StoreRecord([](PlayerData& r) {
    r.damageUpgradesRowsOpened = 3;
    r.incomeUpgradesRowsOpened = ShippedRows(2);
  });
  Build();
  for (const char* tab : {"ShopDamageTab", "ShopDefenceTab", "ShopIncomeTab"}) {
    ASSERT_TRUE(Click(tab));
    Frames(1);
  }
  auto shown = [this](const char* item) { return scene->Find(item)->ActiveSelf(); };
  // Three damage rows: six entries.
  EXPECT_TRUE(shown("ShopItem Range"));
  EXPECT_TRUE(shown("ShopItem DamageMeters"));
  EXPECT_FALSE(shown("ShopItem RicochetChance"));
  // A new player's one defence row: two entries.
  EXPECT_TRUE(shown("ShopItem Regeneration"));
  EXPECT_FALSE(shown("ShopItem MaxMana"));
  // Every income row.
  EXPECT_TRUE(shown("ShopItem HoldingBonusFrequency"));
  // A note follows the rows of a tab with rows still locked.
  EXPECT_TRUE(shown("LockedRowsNote Damage"));
  EXPECT_TRUE(shown("LockedRowsNote Defence"));
  EXPECT_FALSE(shown("LockedRowsNote Income"));
  auto& content = *scene->Find("DamageTab")->GetTransform().Find("List")->Find("Content");
  EXPECT_EQ(content.Children().back()->GetGameObject().Name(), "LockedRowsNote Damage");
}

TEST_F(InGameShop, AnEntryOfTheOpenTabBuysWithIngots) {
  Build();
  Record().SetIngots(25.f);
  ASSERT_TRUE(Click("ShopDefenceTab"));
  ASSERT_TRUE(Click("BuyButton Health"));
  EXPECT_EQ(Record().Ingots(), 15.f);
  EXPECT_EQ(Record().GetUpgrade("Health").Level, 1);
  EXPECT_EQ(Stored(), "<none>");
}

// Other components' handlers on the tab buttons outlive the shop's toggling: the first-time
// guide's finger over the damage tab goes when that tab is pressed, even after another tab
// opened the shop first.
TEST_F(InGameShop, TheGuidesFingerGoesWithTheDamageTabsPressWhateverTabOpenedFirst) {
  Load(false, [this](engine::Scene& s) {
    parts = Scenes::BuildSessionShop(s, ShippedKinds()->upgrades);
    Scenes::BuildShopGuide(*parts.damageButton);
  });
  Record().SetIngots(10.f);
  Frames(2);
  ASSERT_TRUE(scene->Find("ShopFinger")->ActiveSelf());
  for (const char* tab : {"ShopDefenceTab", "ShopIncomeTab", "ShopIncomeTab"}) {
    ASSERT_TRUE(Click(tab));
    EXPECT_TRUE(scene->Find("ShopFinger")->ActiveSelf()) << tab;
  }
  ASSERT_TRUE(Click("ShopDamageTab"));
  EXPECT_FALSE(scene->Find("ShopFinger")->ActiveSelf());
  Settle();
  EXPECT_NEAR(PanelY(), kOpen, 1e-3f);
}

}  // namespace
