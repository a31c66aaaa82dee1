/*
 * Drives the skill cells and the slots row through pointer clicks and compares the widgets, the
 * live record and, where saving matters, a second record read back from the store. A test saves
 * its starting record first and then calls Load, because loading the scene is what reads the
 * store. After that, clicks and SetMoney change the live record and the views are expected to
 * follow. The last test needs no scene and checks the description text directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/services/log.h"
#include "engine/core/engine.h"
#include "game/shops/skill_card_text.h"
#include "game/shops/skills_shop_world.h"
#include "tests/shipped_kinds.h"

namespace {

using namespace skills_shop_test;

// What the next load of the main menu would see.
std::unique_ptr<PlayerData> StoredRecord(engine::KeyValueStore& store) {
  // A new record is filled from the store each time, so a change that was made only in the live
  // record cannot pass for a saved one.
  auto stored = std::make_unique<PlayerData>(ShippedKinds(), store);
  stored->LoadGlobalData();
  return stored;
}

// Starts from a new record, sets the money and then runs the edit, so an edit may still change the
// money. The default edit is an empty std::function, which would throw if called, hence the test
// before the call.
void StoreRecord(engine::KeyValueStore& store, float money, const std::function<void(PlayerData&)>& edit = {}) {
  PlayerData saved(ShippedKinds(), store);
  saved.money = money;
  if (edit) edit(saved);
  saved.SaveGlobalData();
}

// One purchase of Shield, whose first price is 500. The buys field is the expected outcome and not
// an input: 499 must be refused, while 500 must be enough and leave nothing.
struct BuyCase {
  const char* name;
  float money;
  bool buys;
  bool slotTaken = false;  // the one slot holds Rapid Fire already
};

class BuyingASkill : public ::testing::TestWithParam<BuyCase> {};

TEST_P(BuyingASkill, CostsTheFirstPriceAndSwapsTheCellToTheBoughtView) {
  const BuyCase& c = GetParam();
  SkillsShopWorld w;
  // With slotTaken, Rapid Fire is stored as bought and equipped, which fills the single slot a new
  // player owns. Shield can then still be bought but not equipped.
  StoreRecord(w.store, c.money, [&c](PlayerData& d) {
    if (!c.slotTaken) return;
    d.skills->Get("rapidFire").Level = 1;
    d.EquipSkill(d.skills->Get("rapidFire"));
  });
  w.Load();
  Cell& cell = w.CellOf(SkillType::Shield);
  ASSERT_TRUE(cell.buyView->ActiveSelf());
  ASSERT_FALSE(cell.boughtView->ActiveSelf());
  EXPECT_EQ(cell.buyTitle->GetText(), "Shield");
  EXPECT_EQ(cell.buyCost->GetText(), "500");
  EXPECT_NE(cell.buyDescription->GetText().find("<color=#4CC864>5.0</color> s\n"), std::string::npos)
      << cell.buyDescription->GetText();
  EXPECT_EQ(w.Interactable(cell.buyButton), c.buys);

  // Click reports whether the button took the press, so a refused purchase is expected to return
  // false here and leave level, money and views as they were.
  EXPECT_EQ(w.Click(cell.buyButton), c.buys);
  const int level = c.buys ? 1 : 0;
  EXPECT_EQ(w.Record().skills->Get("shield").Level, level);
  EXPECT_FLOAT_EQ(w.Record().Money(), c.buys ? c.money - 500.f : c.money);
  EXPECT_EQ(StoredRecord(w.store)->skills->Get("shield").Level, level) << "a purchase is stored at once";
  EXPECT_EQ(cell.boughtView->ActiveSelf(), c.buys);
  EXPECT_EQ(cell.buyView->ActiveSelf(), !c.buys);
  // The remaining checks read the bought view, which a refused purchase never shows.
  if (!c.buys) return;
  EXPECT_EQ(cell.title->GetText(), "Shield 1/5");
  // 100 is the price of going from level 1 to level 2; it is separate from the 500 paid for the
  // skill itself.
  EXPECT_EQ(cell.cost->GetText(), "100");
  // Into the free slot at once, and stored so; with no slot free it waits to be equipped.
  EXPECT_EQ(cell.equipLabel->GetText(), c.slotTaken ? "Equip" : "Unequip");
  EXPECT_EQ(w.Record().IsSkillEquipped(SkillType::Shield), !c.slotTaken);
  EXPECT_EQ(StoredRecord(w.store)->IsSkillEquipped(SkillType::Shield), !c.slotTaken);
  EXPECT_EQ(w.Record().IsSkillEquipped(SkillType::RapidFire), c.slotTaken);
  EXPECT_EQ(w.CellOf(SkillType::RapidFire).boughtView->ActiveSelf(), c.slotTaken) << "only the bought skill's cell swaps";
}

INSTANTIATE_TEST_SUITE_P(Money, BuyingASkill,
                         ::testing::Values(BuyCase{"OneShort", 499.f, false}, BuyCase{"Exact", 500.f, true},
                                           BuyCase{"Plenty", 1234.5f, true},
                                           BuyCase{"NoSlotFree", 1234.5f, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The money runs out exactly at the top level: 1000 - 100 = 900, - 200 = 700, - 300 = 400, - 400 =
// 0.
TEST(SkillsShopItem, UpgradesLevelByLevelToMaxWithTheTitleAndPriceOfEachLevel) {
  SkillsShopWorld w;
  StoreRecord(w.store, 1000.f, [](PlayerData& d) { d.skills->Get("luckiness").Level = 1; });
  w.Load();
  Cell& cell = w.CellOf(SkillType::Luckiness);
  ASSERT_TRUE(cell.boughtView->ActiveSelf()) << "a stored bought skill opens on the bought view";
  // Each row is the state after one click, so its cost is what the next click pays: the 200 shown
  // at level 2 explains the drop from 900 to 700 in the following row.
  const struct {
    const char* title;
    const char* cost;
    float moneyAfter;
  } steps[] = {{"Luckiness 2/5", "200", 900.f}, {"Luckiness 3/5", "300", 700.f},
               {"Luckiness 4/5", "400", 400.f}, {"Luckiness 5/5", "MAX", 0.f}};
  for (const auto& step : steps) {
    ASSERT_TRUE(w.Click(cell.upgradeButton)) << step.title;
    EXPECT_EQ(cell.title->GetText(), step.title);
    EXPECT_EQ(cell.cost->GetText(), step.cost);
    EXPECT_FLOAT_EQ(w.Record().Money(), step.moneyAfter);
  }
  EXPECT_FALSE(w.Interactable(cell.upgradeButton)) << "no upgrade beyond the top level";
  EXPECT_NE(cell.description->GetText().find("<color=#4CC864>30.0</color> s\n"), std::string::npos)
      << "the description shows the figures of level 5: " << cell.description->GetText();
  EXPECT_EQ(StoredRecord(w.store)->skills->Get("luckiness").Level, 5);

  // The last upgrade left no money, which alone would disable the button. With 10000 in hand only
  // the level limit can refuse the click.
  w.Record().SetMoney(10000.f);
  EXPECT_FALSE(w.Click(cell.upgradeButton));
  EXPECT_EQ(w.Record().skills->Get("luckiness").Level, 5);
}

// The views outlive a load of the record (the end of a play reloads it): what they buy and
// upgrade afterwards is the loaded skill, and the skill the load replaced is gone.
TEST(SkillsShopItem, AViewMadeBeforeALoadBuysAndUpgradesTheLoadedSkill) {
  SkillsShopWorld w;
  StoreRecord(w.store, 1000.f, [](PlayerData& d) { d.skills->Get("rapidFire").Level = 1; });
  w.Load();
  // Taken before the reload so that it watches the old skill object; once that object is freed the
  // Ref tests as false.
  const engine::Ref<PlayerData::Skill> replaced = &w.Record().skills->Get("rapidFire");
  // Changes the store behind the running scene. Level 2 differs from the level 1 already loaded,
  // so the title 3/5 further down can only come from the reloaded skill.
  StoreRecord(w.store, 1000.f, [](PlayerData& d) {
    d.skills->Get("rapidFire").Level = 2;
    d.skillSlotsBought = 2;
  });
  w.Record().LoadGlobalData();
  EXPECT_FALSE(replaced) << "the load frees what it replaced";
  // These references are taken after the reload, because ones taken earlier would point at freed
  // skills.
  const PlayerData::Skill& fire = w.Record().skills->Get("rapidFire");
  const PlayerData::Skill& shield = w.Record().skills->Get("shield");

  ASSERT_TRUE(w.Click(w.CellOf(SkillType::RapidFire).upgradeButton));
  EXPECT_EQ(fire.Level, 3);
  EXPECT_EQ(w.CellOf(SkillType::RapidFire).title->GetText(), "Rapid Fire 3/5");
  ASSERT_TRUE(w.Click(w.CellOf(SkillType::Shield).buyButton));
  EXPECT_EQ(shield.Level, 1);
  ASSERT_EQ(w.Record().equippedSkills.size(), 1u);
  // Compares addresses: an equal copy of the skill would not do, since later changes to the
  // record's skill would not reach it.
  EXPECT_EQ(w.Record().equippedSkills[0], &shield) << "the bought skill equipped is the record's own";
  const auto stored = StoredRecord(w.store);
  EXPECT_EQ(stored->skills->Get("rapidFire").Level, 3);
  EXPECT_EQ(stored->skills->Get("shield").Level, 1);
  w.world.Scenes().UnloadActive();  // the views let go of the skills they heard, freed or not
}

// The price from level 1 to 2 is 100, so the test starts one short at 99 and then sets exactly
// 100, which the upgrade spends in full.
TEST(SkillsShopItem, AnUpgradeNeedsTheWholePrice) {
  SkillsShopWorld w;
  StoreRecord(w.store, 99.f, [](PlayerData& d) { d.skills->Get("rapidFire").Level = 1; });
  w.Load();
  Cell& cell = w.CellOf(SkillType::RapidFire);
  EXPECT_FALSE(w.Interactable(cell.upgradeButton));
  // No frame is stepped before the next check, so the button has to be redrawn within SetMoney
  // itself.
  w.Record().SetMoney(100.f);
  EXPECT_TRUE(w.Interactable(cell.upgradeButton)) << "a money change redraws the item";
  EXPECT_TRUE(w.Click(cell.upgradeButton));
  EXPECT_EQ(cell.title->GetText(), "Rapid Fire 2/5");
  EXPECT_FLOAT_EQ(w.Record().Money(), 0.f);
}

TEST(SkillsShopItem, EquippingFillsTheSlotsInOrderAndUnequippingMovesTheRestUp) {
  // Created before the scene loads, so it also holds lines logged while loading; the search at the
  // end therefore looks through all the lines and not just the last.
  engine::LogCapture log;
  SkillsShopWorld w;
  // 200 is exactly the price of the second slot bought further down. All three skills are stored
  // as bought but none is equipped, so the row starts with one empty slot.
  StoreRecord(w.store, 200.f, [](PlayerData& d) {
    d.skills->Get("rapidFire").Level = 1;
    d.skills->Get("shield").Level = 1;
    d.skills->Get("luckiness").Level = 1;
  });
  w.Load();
  Cell& fire = w.CellOf(SkillType::RapidFire);
  Cell& shield = w.CellOf(SkillType::Shield);
  Cell& luck = w.CellOf(SkillType::Luckiness);
  EXPECT_EQ(w.Slots(), "empty - - -");

  ASSERT_TRUE(w.Click(shield.equipButton));
  EXPECT_EQ(shield.equipLabel->GetText(), "Unequip");
  EXPECT_TRUE(w.Interactable(shield.equipButton)) << "an equipped skill can always be unequipped";
  EXPECT_FALSE(w.Interactable(fire.equipButton)) << "the only slot is full";
  EXPECT_FALSE(w.Interactable(luck.equipButton));
  EXPECT_EQ(w.Slots(), "shield - - -");
  EXPECT_TRUE(StoredRecord(w.store)->IsSkillEquipped(SkillType::Shield)) << "equipping is stored at once";

  // Buying the slot must redraw cells that were not pressed: Rapid Fire's equip button was off
  // while the only slot was full.
  ASSERT_TRUE(w.Click(w.buySlotButton));
  EXPECT_TRUE(w.Interactable(fire.equipButton)) << "a new slot frees the equip buttons";
  ASSERT_TRUE(w.Click(fire.equipButton));
  EXPECT_EQ(w.Slots(), "shield rapid - -");
  EXPECT_FALSE(w.Interactable(luck.equipButton));

  ASSERT_TRUE(w.Click(shield.equipButton));
  EXPECT_EQ(shield.equipLabel->GetText(), "Equip");
  EXPECT_EQ(w.Slots(), "rapid empty - -") << "the second skill moves into the first slot";
  EXPECT_TRUE(w.Interactable(luck.equipButton)) << "unequipping frees the others";
  auto stored = StoredRecord(w.store);
  ASSERT_EQ(stored->equippedSkills.size(), 1u);
  EXPECT_EQ(stored->equippedSkills[0]->Type, SkillType::RapidFire);
  EXPECT_EQ(stored->skillSlotsBought, 2) << "the slot reached the store with the equip's save";

  bool logged = false;
  for (const std::string& line : log.Texts()) logged |= line == "Is Shield equipped: False";
  EXPECT_TRUE(logged);
}

TEST(SkillsShopItem, ShowsAStoredEquipmentMatchedByTypeAfterTheLoad) {
  SkillsShopWorld w;
  StoreRecord(w.store, 0.f, [](PlayerData& d) {
    d.skills->Get("fastRegeneration").Level = 3;
    // This skill belongs to the record being saved. The loaded record has skills of its own, so
    // the slot and the label below depend on the stored type being matched to one of them.
    d.EquipSkill(d.skills->Get("fastRegeneration"));
  });
  w.Load();
  Cell& regen = w.CellOf(SkillType::FastRegeneration);
  EXPECT_EQ(regen.title->GetText(), "Fast Regeneration 3/5");
  EXPECT_EQ(regen.equipLabel->GetText(), "Unequip");
  EXPECT_EQ(w.Slots(), "regen - - -");
  ASSERT_TRUE(w.Click(regen.equipButton));
  EXPECT_EQ(w.Slots(), "empty - - -");
  // Unequipping the last skill must also store the empty list, or the skill would come back with
  // the next load.
  EXPECT_TRUE(StoredRecord(w.store)->equippedSkills.empty());
}

// One press of the slot button. The price in shownCost is the one displayed before the press, and
// buttonShownAfter is false only where the press brings the player to four slots.
struct SlotCase {
  const char* name;
  int slotsBefore;
  float money;
  bool buys;
  const char* shownCost;
  bool buttonShownAfter;
};

class BuyingASlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BuyingASlot, PaysTheCountsPriceAndIsKeptAtOnce) {
  const SlotCase& c = GetParam();
  SkillsShopWorld w;
  StoreRecord(w.store, c.money, [&](PlayerData& d) { d.skillSlotsBought = c.slotsBefore; });
  w.Load();
  // The price table is indexed by the slots already owned: 1 owned gives 200, 2 gives 400 and 3
  // gives 800.
  const float price = static_cast<float>(kSlotCosts[static_cast<std::size_t>(c.slotsBefore)]);
  EXPECT_EQ(w.slotCost->GetText(), c.shownCost);
  EXPECT_EQ(w.Interactable(w.buySlotButton), c.buys);
  // The price is white when it can be paid and red when it cannot, in step with the button.
  EXPECT_EQ(w.slotCost->Color(), c.buys ? engine::Vec4(1.f, 1.f, 1.f, 1.f) : engine::Vec4(1.f, 0.f, 0.f, 1.f));

  EXPECT_EQ(w.Click(w.buySlotButton), c.buys);
  const int slots = c.slotsBefore + (c.buys ? 1 : 0);
  EXPECT_EQ(w.Record().skillSlotsBought, slots);
  EXPECT_FLOAT_EQ(w.Record().Money(), c.buys ? c.money - price : c.money);
  EXPECT_EQ(w.buySlotButton->ActiveSelf(), c.buttonShownAfter);
  int shownSlots = 0;
  // Only owned slots have their icon's object active, so counting the active ones gives the number
  // of slots on show.
  for (engine::Image* icon : w.slotIcons) shownSlots += icon->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownSlots, slots);
  auto stored = StoredRecord(w.store);
  EXPECT_EQ(stored->skillSlotsBought, slots) << "a slot bought is kept like every other purchase";
  EXPECT_FLOAT_EQ(stored->Money(), w.Record().Money());
}

// The new player's two cases stand on either side of the price, 199 and 200. The third slot leaves
// 1000 - 400 = 600, and the fourth takes all 800 and hides the button because no further slot is
// offered.
INSTANTIATE_TEST_SUITE_P(
    Slots, BuyingASlot,
    ::testing::Values(SlotCase{"NewPlayerShort", 1, 199.f, false, "200", true},
                      SlotCase{"NewPlayerExact", 1, 200.f, true, "200", true},
                      SlotCase{"ThirdSlot", 2, 1000.f, true, "400", true},
                      SlotCase{"FourthSlotHidesTheButton", 3, 800.f, true, "800", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EquipedSkillsView, FourOwnedSlotsShowNoBuyButton) {
  SkillsShopWorld w;
  // A million rules out money as the reason for the hidden button. The price table does have an
  // entry for four owned slots, 1600, so the blank price comes from the slot limit.
  StoreRecord(w.store, 1e6f, [](PlayerData& d) { d.skillSlotsBought = 4; });
  w.Load();
  EXPECT_FALSE(w.buySlotButton->ActiveSelf());
  EXPECT_EQ(w.slotCost->GetText(), "") << "no price for a slot that is not offered";
  EXPECT_EQ(w.Slots(), "empty empty empty empty");
  EXPECT_FALSE(w.Click(w.buySlotButton));
}

}  // namespace

namespace {

// A record saved by an older version carries its wording; the shop shows the game's own,
// filled with the record's figures.
TEST(SkillDescription, IsTheGamesWordingWithTheRecordsFigures) {
  engine::World world;
  SaveSystem::PlayerData record{ShippedKinds()};
  SaveSystem::PlayerData::Skill& rapid = record.skills->Get("rapidFire");
  rapid.Description = "Increases your attack speed by [value]% for [duration] seconds";
  rapid.Level = 3;
  rapid.StartValue = 1.5f;
  const std::string shown = UI::SkillsShop::SkillDescription(ShippedKinds()->skills, rapid);
  // Searching backwards from position 0 can match only at the very start, so both checks compare
  // how the text begins. With a StartValue of 1.5 the text at level 3 opens with 2.5, and passing
  // true gives the starting 1.5 though Level is still 3.
  EXPECT_EQ(shown.rfind("Attack speed \u00d7<color=#4CC864>2.5</color> for <color=#4CC864>9.0</color> s\n", 0), 0u) << shown;
  EXPECT_EQ(UI::SkillsShop::SkillDescription(ShippedKinds()->skills, rapid, true).rfind("Attack speed \u00d7<color=#4CC864>1.5</color>", 0), 0u);
  EXPECT_EQ(rapid.Description, "Increases your attack speed by [value]% for [duration] seconds") << "the record is left as it is";
}

}  // namespace
