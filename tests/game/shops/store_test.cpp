/*
 * Exercises the main menu's store panel, from its tabs and lists to the offers that unlock further
 * rows. A test may store a record first; Build then loads the scene with the main menu's installer
 * and creates the panel, and the tests click buttons by name. Results are read from the widgets,
 * from the live record and from a fresh record made out of the store. Expected prices, names and
 * positions mostly come from the same data the panel was built from, so changed offers need no
 * change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/scenes/store_builder.h"
#include "game/scenes/shop_tab.h"
#include "game/scenes/store_data.h"
#include "game/shops/store.h"
#include "game/shops/store_rows.h"
#include "shop_fixture.h"

namespace {

using shops_test::PlayerData;

// The store panel as the main menu builds it from the shipped offers, under the main menu's
// composition root, which loads the record.
class StorePanel : public shops_test::ShopWorld {
 protected:
  void Build() {
    Load(true, [this](engine::Scene& s) {
      engine::GameObject& canvas = s.CreateObject("Canvas");
      store = &Scenes::BuildStorePanel(canvas, data, ShippedKinds()->upgrades);
    });
  }
  // Asks for the whole hierarchy, so an object that is itself active still counts as not shown
  // when its tab is hidden.
  bool Shown(const std::string& name) const { return scene->Find(name)->ActiveInHierarchy(); }
  std::string BoxTitle(const char* group) const { return FindIn<engine::Text>(std::string("UnlockBox ") + group, "Title").GetText(); }
  // The price is a child of the button and the title a child of the box, and FindIn looks only at
  // direct children, so the two are looked up under different parents.
  std::string BoxCost(const char* group) const {
    return FindIn<engine::Text>(std::string("UnlockRowButton ") + group, "Cost").GetText();
  }
  engine::Button& Unlock(const char* group) const { return Find<engine::Button>(std::string("UnlockRowButton ") + group); }
  // Counts the entries whose own active flag is set, which works for a hidden tab too. The name
  // prefix is needed because the unlock box sits in the same content object.
  int ShownEntries(const char* list) const {
    int n = 0;
    for (engine::Transform* c : scene->Find(list)->GetTransform().Find("List")->Find("Content")->Children())
      n += c->GetGameObject().Name().rfind("ShopItem ", 0) == 0 && c->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Each tab's list is laid out once it has been shown.
  void ShowAllTabs() {
    for (const char* tab : {"StoreDefenceTab", "StoreIncomeTab", "StoreDamageTab"}) {
      // A failed assertion here leaves only this helper; the calling test goes on.
      ASSERT_TRUE(Click(tab));
      Frames(1);
    }
  }

  Scenes::StoreData data;
  // Null until Build has run.
  MenuShop::Store* store = nullptr;
};

TEST_F(StorePanel, LoadsTheStoredRecordBeforeAnythingElseAndPricesByLevel) {
  StoreRecord([](PlayerData& r) {
    r.money = 42.f;
    r.GetUpgrade("Damage").Level = 5;
  });
  Build();
  EXPECT_EQ(Record().Money(), 42.f);
  EXPECT_EQ(FindIn<engine::Text>("BuyButton Damage", "Price").GetText(), "35");
}

TEST_F(StorePanel, ANewPlayerSeesTwoEntriesATabAndTheFirstRowOnOffer) {
  Build();
  ShowAllTabs();
  struct Tab {
    const char* list;
    const char* tab;
    const char* group;
    const Scenes::StoreRowOffers& offers;
  };
  for (const Tab& t : {Tab{"StoreDamageList", "StoreDamageTab", "Damage", data.damage},
                       Tab{"StoreDefenceList", "StoreDefenceTab", "Defence", data.defence},
                       Tab{"StoreIncomeList", "StoreIncomeTab", "Income", data.income}}) {
    ASSERT_TRUE(Click(t.tab));
    Frames(1);
    // A row holds two entries and a new player has one row open.
    EXPECT_EQ(ShownEntries(t.list), 2) << t.group;
    EXPECT_EQ(BoxTitle(t.group), "Unlock " + t.offers.names[0]) << t.group;
    EXPECT_EQ(BoxCost(t.group), std::to_string(t.offers.prices[0])) << t.group;
    // The first offer costs more than a new player has, so it is shown with its button off.
    EXPECT_FALSE(Unlock(t.group).Interactable()) << t.group;
    // The offer follows the unlocked rows in the list.
    auto& content = *scene->Find(t.list)->GetTransform().Find("List")->Find("Content");
    EXPECT_EQ(content.Children().back()->GetGameObject().Name(), std::string("UnlockBox ") + t.group);
  }
}

TEST_F(StorePanel, ExactMoneyUnlocksTheNextRowUntilTheLimitAndEachUnlockIsSaved) {
  // Describes one tab so that a single loop can check all three. The rows member is a pointer to
  // the record's counter for that tab, and index is the tab's group in the catalogue.
  struct Group {
    const char* list;
    const char* tab;
    const char* group;
    const Scenes::StoreRowOffers& offers;
    int limit;
    int PlayerData::*rows;
    int index;
  };
  const SaveSystem::UpgradeCatalogue& kinds = ShippedKinds()->upgrades;
  // The offers the tab shows: those written, then the rule's for rows they do not reach.
  auto offers = [&](const Scenes::StoreRowOffers& written, int group) {
    std::vector<std::string> names;
    for (const std::string& id : Scenes::GroupTypes(kinds, group)) names.push_back(kinds.Rows()[kinds.IndexOf(id)].name);
    return Scenes::OffersForRows(written, names);
  };
  // Kept in named variables because Group holds its offers by reference, and they must live as
  // long as the loop below.
  const Scenes::StoreRowOffers damage = offers(data.damage, 0), defence = offers(data.defence, 1), income = offers(data.income, 2);
  for (const Group& g : {Group{"StoreDamageList", "StoreDamageTab", "Damage", damage, ShippedRows(0), &PlayerData::damageUpgradesRowsOpened, 0},
                         Group{"StoreDefenceList", "StoreDefenceTab", "Defence", defence, ShippedRows(1), &PlayerData::defenceUpgradesRowsOpened, 1},
                         Group{"StoreIncomeList", "StoreIncomeTab", "Income", income, ShippedRows(2), &PlayerData::incomeUpgradesRowsOpened, 2}}) {
    // Each tab starts from an empty store. It must be replaced before Build, which loads the
    // record from it, or the rows unlocked for the previous tab would still be open.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    Build();
    ASSERT_TRUE(Click(g.tab));
    Frames(1);
    // Here n is the number of rows open before the click. With n = 1 the click pays prices[0] for
    // the second row, and the box then offers prices[1].
    for (int n = 1; n < g.limit; ++n) {
      const int price = g.offers.prices[static_cast<std::size_t>(n - 1)];
      // Exactly the price, which must be enough and leave 0.
      Record().SetMoney(static_cast<float>(price));
      ASSERT_TRUE(Click(std::string("UnlockRowButton ") + g.group)) << g.group << " row " << n + 1;
      EXPECT_EQ(Record().*g.rows, n + 1);
      EXPECT_EQ(Record().Money(), 0.f);
      EXPECT_EQ(StoredRecord().get()->*g.rows, n + 1);
      // Two entries a row, capped at the size of the tab, since the last row may be half full:
      // with nine entries, five rows show min(10, 9) = 9.
      EXPECT_EQ(ShownEntries(g.list), std::min(2 * (n + 1), static_cast<int>(Scenes::GroupTypes(kinds, g.index).size())));
      // After the last unlock there is no next offer to compare with, and reading one could run
      // past the end of the list.
      if (n + 1 < g.limit) {
        EXPECT_EQ(BoxCost(g.group), std::to_string(g.offers.prices[static_cast<std::size_t>(n)]));
        EXPECT_EQ(BoxTitle(g.group), "Unlock " + g.offers.names[static_cast<std::size_t>(n)]);
      }
    }
    // At the limit the box is gone and every entry of the tab shows.
    EXPECT_FALSE(Shown(std::string("UnlockBox ") + g.group)) << g.group;
    EXPECT_EQ(ShownEntries(g.list), static_cast<int>(Scenes::GroupTypes(kinds, g.index).size())) << g.group;
  }
}

TEST_F(StorePanel, AnUnlockItCannotPayForChangesNothingButStillSaves) {
  Build();
  // The store starts out empty, so whatever is read from it at the end was saved by the press
  // below.
  ASSERT_EQ(Stored(), "<none>");
  Record().money = 59.f;
  EXPECT_FALSE(Click("UnlockRowButton Damage"));
  // Pressed past the pointer's interactable check.
  Unlock("Damage").Press();
  EXPECT_EQ(Record().damageUpgradesRowsOpened, 1);
  EXPECT_EQ(Record().Money(), 59.f);
  // Saved all the same: the record, money included, is in the store now.
  EXPECT_EQ(StoredRecord()->Money(), 59.f);
  EXPECT_EQ(StoredRecord()->damageUpgradesRowsOpened, 1);
}

TEST_F(StorePanel, OpensOnTheDamageTabSwitchesTabsAndClosesWhenTheMenuSaysSo) {
  Build();
  const auto& panel = Find<engine::RectTransform>("StorePanel");
  const auto& selector = Find<engine::RectTransform>("StoreTabSelector");
  EXPECT_EQ(panel.AnchoredPosition(), engine::Vec2(0.f, data.closedPosition));
  // Capturing starts after the panel is built, so the last line comes from opening the shop.
  engine::LogCapture log;
  store->OpenShop();
  // 30 frames are half a second at 60 a second, enough for the slide to end.
  Frames(30);
  EXPECT_NEAR(panel.AnchoredPosition().y, data.openPosition, 1e-3f);
  EXPECT_NEAR(selector.AnchoredPosition().y, 14.f, 1e-3f);
  EXPECT_TRUE(Shown("StoreDamageList"));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "Open Shop");
  // A developer's line: a player's log at the usual level does not carry it.
  EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Debug);
  // Tab buttons switch; pressing the shown one again keeps it.
  for (const char* tab : {"StoreIncomeTab", "StoreIncomeTab", "StoreDefenceTab"}) ASSERT_TRUE(Click(tab));
  Frames(30);
  EXPECT_FALSE(Shown("StoreIncomeList"));
  EXPECT_TRUE(Shown("StoreDefenceList"));
  EXPECT_NEAR(selector.AnchoredPosition().x, Find<engine::RectTransform>("StoreDefenceTab").AnchoredPosition().x, 1e-3f);
  // Opening again shows the damage tab; its list starts at the top one frame later.
  FindIn<engine::Scrollbar>("StoreDamageList", "Scrollbar").SetValue(0.2f);
  // Closed and opened with no frame between, so the second opening starts before the closing slide
  // has moved. The damage tab must show at once, and only its scroll position waits for a frame.
  store->CloseShop();
  store->OpenShop();
  EXPECT_TRUE(Shown("StoreDamageList"));
  Frames(1);
  EXPECT_EQ(FindIn<engine::Scrollbar>("StoreDamageList", "Scrollbar").Value(), 1.f);
  store->CloseShop();
  Frames(30);
  EXPECT_NEAR(panel.AnchoredPosition().y, data.closedPosition, 1e-3f);
  EXPECT_NEAR(selector.AnchoredPosition().y, 0.f, 1e-3f);
}

TEST_F(StorePanel, AStoreEntryBuysWithMoneyAndSaves) {
  StoreRecord([](PlayerData& r) { r.money = 10.f; });
  Build();
  ASSERT_TRUE(Click("BuyButton AttackSpeed"));
  EXPECT_EQ(Record().Money(), 0.f);
  // The first level costs 10 and takes all the money; the button then shows 11, the price of the
  // second.
  EXPECT_EQ(StoredRecord()->GetUpgrade("AttackSpeed").Level, 1);
  EXPECT_EQ(FindIn<engine::Text>("BuyButton AttackSpeed", "Price").GetText(), "11");
}

// Rows without a box of their own (the in-game shop's) show what is unlocked and leave any box
// as it is.
TEST_F(StorePanel, RowsThatDoNotSellLeaveTheBoxAlone) {
  // Runs once with the box shown and once with it hidden, because either state alone could be what
  // the component sets by itself.
  for (bool boxShown : {true, false}) {
    // Five open rows of two entries each cover all ten objects made below, so the last of them,
    // Row 9, must be active.
    StoreRecord([](PlayerData& r) { r.damageUpgradesRowsOpened = 5; });
    Load(true, [boxShown](engine::Scene& s) {
      engine::GameObject& list = s.CreateObject("List");
      MenuShop::StoreRows::Setup setup;
      for (int i = 0; i < 10; ++i) setup.rows.push_back(&s.CreateObject("Row " + std::to_string(i), &list.GetTransform()));
      setup.buyMoreBox = &s.CreateObject("Box", &list.GetTransform());
      setup.buyMoreBox->SetActive(boxShown);
      setup.canBuy = false;
      setup.prices = {1, 2, 3, 4};
      setup.rowsNames = {"a", "b", "c", "d"};
      list.AddComponent<MenuShop::StoreRows>().Configure(setup);
    });
    Frames(1);
    EXPECT_EQ(scene->Find("Box")->ActiveSelf(), boxShown);
    EXPECT_TRUE(scene->Find("Row 9")->ActiveSelf());
    // Money changes are what an offer reacts to, so the box is checked again after one, with
    // enough in hand for any of the prices.
    Record().SetMoney(100.f);
    EXPECT_EQ(scene->Find("Box")->ActiveSelf(), boxShown);
  }
}

// A tab that was hidden while the money changed shows the offer against the money of now.
TEST_F(StorePanel, AnOfferShownAgainFollowsMoneySpentOnAnotherTab) {
  const float price = static_cast<float>(data.defence.prices[0]);
  // Enough for the defence offer with 5 to spare, so a single damage purchase costing more than 5
  // puts the offer out of reach.
  StoreRecord([price](PlayerData& r) { r.money = price + 5.f; });
  Build();
  ShowAllTabs();
  ASSERT_TRUE(Click("StoreDefenceTab"));
  Frames(1);
  ASSERT_TRUE(Unlock("Defence").Interactable());
  ASSERT_TRUE(Click("StoreDamageTab"));
  Frames(1);
  ASSERT_TRUE(Click("BuyButton Damage"));
  // Guards the test's own premise: if the purchase left enough for the offer, the checks after it
  // would prove nothing.
  ASSERT_LT(Record().Money(), price);
  ASSERT_TRUE(Click("StoreDefenceTab"));
  Frames(1);
  EXPECT_FALSE(Unlock("Defence").Interactable());
  EXPECT_FALSE(Click("UnlockRowButton Defence"));
}

}  // namespace
