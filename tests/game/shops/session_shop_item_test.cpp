/*
 * Builds upgrade entries as the shops do and checks what they show, when they can be bought and
 * what a purchase changes. The same entry works in two modes: in the store it spends money and
 * saves at once, in a play it spends ingots and saves nothing. A test usually writes a stored
 * record first, calls Build to load it, sets a balance, then clicks or presses and compares the
 * texts, the record and the storage. Changes must show without a frame being stepped. The last
 * test checks the value texts alone, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/icons.h"
#include "game/scenes/shop_tab.h"
#include "game/shops/session_shop_item.h"
#include "game/shops/upgrade_card_text.h"
#include "shop_fixture.h"
#include "tests/shipped_kinds.h"

namespace {

using shops_test::PlayerData;
using Item = UI::SessionShop::SessionShopItem;
using UpgradeId = std::string_view;

// Looks up the parts of an entry by object names that carry the upgrade's type: the price sits
// under "BuyButton <type>", the value and title under "ShopItem <type>". Buy clicks as a pointer
// would and returns false when the button does not accept it.
class ShopEntry : public shops_test::ShopWorld {
 protected:
  // Entries for `types` as the shops build them, in a record loaded for the store or a play.
  void Build(bool mainMenu, std::vector<UpgradeId> types) {
    // The lambda copies the list of views but not their text, so callers pass names that outlive
    // the load, as string literals do.
    Load(mainMenu, [mainMenu, types](engine::Scene& s) {
      engine::GameObject& list = s.CreateObject("List");
      for (UpgradeId type : types) Scenes::AddShopEntry(list, std::string(type), mainMenu);
    });
  }
  std::string Kind(UpgradeId type) const { return std::string(type); }
  engine::Text& Price(UpgradeId type) const { return FindIn<engine::Text>("BuyButton " + Kind(type), "Price"); }
  engine::Text& Value(UpgradeId type) const { return FindIn<engine::Text>("ShopItem " + Kind(type), "Value"); }
  engine::Button& BuyButton(UpgradeId type) const { return Find<engine::Button>("BuyButton " + Kind(type)); }
  bool Buy(UpgradeId type) const { return Click("BuyButton " + Kind(type)); }
  bool White(UpgradeId type) const { return Price(type).Color() == Item::kBuyable; }
  bool Grey(UpgradeId type) const { return Price(type).Color() == Item::kNotBuyable; }
};

TEST_F(ShopEntry, InTheStoreItBuysWithMoneyAndSavesAtOnce) {
  StoreRecord([](PlayerData& r) { r.money = 10.f; });
  Build(true, {"Damage"});
  EXPECT_EQ(FindIn<engine::Text>("ShopItem Damage", "Title").GetText(), "Damage \u00b7 Lv 0");
  EXPECT_EQ(Price("Damage").GetText(), "10");
  EXPECT_TRUE(White("Damage"));
  EXPECT_TRUE(BuyButton("Damage").Interactable());
  EXPECT_EQ(Value("Damage").GetText(), "5 \u2192 7");

  // The 10 coins pay the price exactly. The next level costs 11, so the same click must also turn
  // the entry grey.
  ASSERT_TRUE(Buy("Damage"));
  EXPECT_EQ(Record().Money(), 0.f);
  EXPECT_EQ(Record().GetUpgrade("Damage").Level, 1);
  EXPECT_EQ(Price("Damage").GetText(), "11");
  EXPECT_TRUE(Grey("Damage"));
  EXPECT_FALSE(BuyButton("Damage").Interactable());
  EXPECT_EQ(Value("Damage").GetText(), "7 \u2192 9");
  EXPECT_EQ(FindIn<engine::Text>("ShopItem Damage", "Title").GetText(), "Damage \u00b7 Lv 1");
  // Saved with the purchase, before any frame.
  auto stored = StoredRecord();
  EXPECT_EQ(stored->GetUpgrade("Damage").Level, 1);
  EXPECT_EQ(stored->Money(), 0.f);
}

// The price is 10 + n² for n levels bought: 10, 11, 14, 19, then 26. The record starts at level 7,
// yet the first price is 10, so in a play n counts from the start of that play and not from level
// 0.
TEST_F(ShopEntry, InAPlayPricesCountTheLevelsBoughtInThisPlayAndNothingIsSaved) {
  StoreRecord([](PlayerData& r) { r.GetUpgrade("Damage").Level = 7; });
  // The stored text is compared as a whole at the end, so any save during the play would show.
  const std::string before = Stored();
  Build(false, {"Damage"});
  Record().SetIngots(100.f);
  float ingots = 100.f;
  for (int price : {10, 11, 14, 19}) {
    EXPECT_EQ(Price("Damage").GetText(), std::to_string(price));
    ASSERT_TRUE(Buy("Damage")) << price;
    ingots -= static_cast<float>(price);
    EXPECT_EQ(Record().Ingots(), ingots);
  }
  EXPECT_EQ(Record().GetUpgrade("Damage").Level, 11);
  EXPECT_EQ(Price("Damage").GetText(), "26");
  EXPECT_EQ(Stored(), before);
}

TEST_F(ShopEntry, ShowsWhetherItCanBeBoughtFromBalanceAndCap) {
  struct Case {
    const char* what;
    bool mainMenu;
    int level;
    // The currency that the mode spends: money in the store, ingots in a play. The other one is
    // set too, to show that it does not help.
    float balance;
    float otherCurrency;
    const char* price;
    bool buyable;
  };
  // SpheresCount reaches its cap at level 6; CriticalMultiplier at 10.
  const Case cases[] = {
      {"exact money", true, 0, 10.f, 0.f, "10", true},
      {"a little short of money", true, 0, 9.99f, 0.f, "10", false},
      {"exact ingots", false, 0, 10.f, 0.f, "10", true},
      {"ingots do not count in the store", true, 0, 0.f, 1e6f, "10", false},
      {"money does not count in a play", false, 0, 0.f, 1e6f, "10", false},
      {"at the cap with plenty of money", true, 6, 1e6f, 0.f, "MAX", false},
      {"at the cap with plenty of ingots", false, 6, 1e6f, 0.f, "MAX", false},
      {"one below the cap", true, 5, 1e6f, 0.f, "35", true},
  };
  for (const Case& c : cases) {
    StoreRecord([&](PlayerData& r) { r.GetUpgrade("SpheresCount").Level = c.level; });
    // The entry is built anew for each case, since mode and level are fixed by the record it
    // loads. The price one below the cap is 10 + 5² = 35.
    Build(c.mainMenu, {"SpheresCount"});
    Record().SetMoney(c.mainMenu ? c.balance : c.otherCurrency);
    Record().SetIngots(c.mainMenu ? c.otherCurrency : c.balance);
    EXPECT_EQ(Price("SpheresCount").GetText(), c.price) << c.what;
    EXPECT_EQ(BuyButton("SpheresCount").Interactable(), c.buyable) << c.what;
    EXPECT_EQ(White("SpheresCount"), c.buyable) << c.what;
    // Both colours are checked, because a text in some third colour would be neither white nor
    // grey.
    EXPECT_EQ(Grey("SpheresCount"), !c.buyable) << c.what;
  }
}

TEST_F(ShopEntry, APressItCannotPayForOrAtTheCapChangesNothing) {
  StoreRecord([](PlayerData& r) {
    r.money = 9.f;
    r.GetUpgrade("SpheresCount").Level = 6;
  });
  Build(true, {"Damage", "SpheresCount"});
  Record().SetMoney(9.f);
  // Pressed past the pointer's interactable check: the entry tests again before paying.
  BuyButton("Damage").Press();
  // Raised after the first press, so that money is not what stops the second one: here the cap
  // alone must refuse it.
  Record().SetMoney(1000.f);
  BuyButton("SpheresCount").Press();
  EXPECT_EQ(Record().Money(), 1000.f);
  EXPECT_EQ(Record().GetUpgrade("Damage").Level, 0);
  EXPECT_EQ(Record().GetUpgrade("SpheresCount").Level, 6);
  // The 1000 was set in memory. Still finding 9 in storage shows that neither press saved the
  // record.
  EXPECT_EQ(StoredRecord()->Money(), 9.f);
}

TEST_F(ShopEntry, BuyingOneEntryGreysTheOthersItLeftUnaffordableAtOnce) {
  Build(false, {"Damage", "Range", "Health"});
  // Enough for two first purchases at 10 but not for three: 21, then 11, then 1.
  Record().SetIngots(21.f);
  for (UpgradeId t : {"Damage", "Range", "Health"}) EXPECT_TRUE(White(t));
  ASSERT_TRUE(Buy("Range"));
  EXPECT_EQ(Record().Ingots(), 11.f);
  // Range now costs 11: still affordable, as are the others at 10.
  for (UpgradeId t : {"Damage", "Range", "Health"}) EXPECT_TRUE(White(t));
  ASSERT_TRUE(Buy("Damage"));
  // Damage was the one bought, but Range and Health must turn grey as well, so each entry has to
  // react to the balance and not just to its own purchase.
  for (UpgradeId t : {"Damage", "Range", "Health"}) {
    EXPECT_TRUE(Grey(t));
    EXPECT_FALSE(BuyButton(t).Interactable());
  }
  EXPECT_FALSE(Buy("Health"));
  EXPECT_EQ(Record().Ingots(), 1.f);
}

TEST_F(ShopEntry, ShowsTheIconOfItsKindAndStopsListeningWhenDisabled) {
  Build(false, {"Range"});
  EXPECT_EQ(FindIn<engine::Image>("ShopItem Range", "Icon Range").Sprite(), Scenes::IconSprite("Range"));
  scene->Find("ShopItem Range")->SetActive(false);
  // A disabled entry does not hear the change, so its button stays as it was although 50 would pay
  // for it.
  Record().SetIngots(50.f);
  EXPECT_FALSE(BuyButton("Range").Interactable());
  EXPECT_EQ(BuyButton("Range").OnClick.Count(), 0u);
  // Switching it on reads the balance again and adds one listener back. Two listeners would buy
  // twice with one click.
  scene->Find("ShopItem Range")->SetActive(true);
  EXPECT_TRUE(BuyButton("Range").Interactable());
  EXPECT_EQ(BuyButton("Range").OnClick.Count(), 1u);
}

// An entry made before a load (the end of a play reloads the record) buys the loaded upgrade,
// and switching it off afterwards leaves the freed one alone.
TEST_F(ShopEntry, AnEntryMadeBeforeALoadBuysTheLoadedUpgrade) {
  StoreRecord([](PlayerData& r) { r.money = 10.f; });
  Build(true, {"Damage"});
  // A Ref turns false once its object is freed, which is how the test sees that the load replaced
  // the upgrade and did not just refill it.
  const engine::Ref<PlayerData::Upgrade> replaced = &Record().GetUpgrade("Damage");
  StoreRecord([](PlayerData& r) {
    r.money = 50.f;
    r.GetUpgrade("Damage").Level = 3;
  });
  Record().LoadGlobalData();
  EXPECT_FALSE(replaced);
  Record().SetMoney(Record().Money());  // the money change redraws the entry
  EXPECT_EQ(FindIn<engine::Text>("ShopItem Damage", "Title").GetText(), "Damage \u00b7 Lv 3");
  // At level 3 the store asks 10 + 3² = 19, which the loaded 50 covers. The level must go from 3
  // to 4 on the new upgrade.
  ASSERT_TRUE(Buy("Damage"));
  EXPECT_EQ(Record().GetUpgrade("Damage").Level, 4);
  EXPECT_EQ(FindIn<engine::Text>("ShopItem Damage", "Title").GetText(), "Damage \u00b7 Lv 4") << "it hears the loaded one";
  EXPECT_EQ(StoredRecord()->GetUpgrade("Damage").Level, 4);
  // By now the entry listens to the loaded upgrade, so disabling it has to let go of that one.
  scene->Find("ShopItem Damage")->SetActive(false);
  EXPECT_EQ(BuyButton("Damage").OnClick.Count(), 0u);
}

}  // namespace

namespace {

// Each kind in its unit, current → next, and the value alone at the last level.
TEST(UpgradeCard, ShowsTheValueInItsUnitAndWhatTheNextLevelGives) {
  engine::World world;
  SaveSystem::PlayerData data{ShippedKinds()};
  const struct {
    UpgradeId type;
    int level;
    const char* shown;
  } cases[] = {
      {"AttackSpeed", 0, "0.50/s \u2192 0.60/s"},   {"Range", 4, "13.8 m \u2192 14.5 m"},
      {"DamageMeters", 0, "0%/m \u2192 0.5%/m"}, {"CriticalChance", 0, "1% \u2192 2%"},
      {"CriticalMultiplier", 0, "\u00d71.25 \u2192 \u00d71.50"}, {"HoldingBonus", 1, "0.1% \u2192 0.2%"},
      {"HoldingBonusFrequency", 0, "60 s \u2192 55 s"}, {"FreezeDuration", 0, "0.5 s \u2192 0.8 s"},
      {"SpheresSpeed", 0, "10\u00b0/s \u2192 20\u00b0/s"}, {"CoinsForWave", 0, "+0 \u2192 +2"},
      {"Damage", 5000, "999"},
  };
  for (const auto& c : cases) {
    auto& upgrade = data.GetUpgrade(c.type);
    // Written straight into the upgrade, past any price or cap check, so the table can use any
    // level. Damage at 5000 is already at its end and shows 999 without an arrow.
    upgrade.Level = c.level;
    EXPECT_EQ(UI::SessionShop::UpgradeCardValue(upgrade), c.shown) << upgrade.Name;
  }
}

}  // namespace
