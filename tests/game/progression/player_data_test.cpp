/*
 * Checks the player's saved record: its defaults, currencies, upgrade prices, skill slots and
 * equipped skills, and what a load or save does to them. A test usually prepares the stored text,
 * through StoreEdited or by saving another record, then builds a fresh PlayerData on the same
 * world's Prefs and loads it. Loading comes in two forms: LoadGlobalData prices an upgrade by its
 * full level, while LoadSessionData prices it by the levels gained since that load. A load also
 * replaces the skill and upgrade objects, so pointers and callbacks taken from them earlier do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "progression_fixture.h"
#include "tests/shipped_kinds.h"

namespace progression_test {
namespace {

using T = std::string_view;
using S = PlayerData::SkillType;

using PlayerDataTest = StoreTest;

TEST_F(PlayerDataTest, FreshInstallKeepsTheDefaults) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadGlobalData();
  EXPECT_EQ(record.skillSlotsBought, 1);
  EXPECT_EQ(record.maxSkillSlots, 4);
  EXPECT_EQ(record.damageUpgradesRowsOpened, 1);
  EXPECT_EQ(record.defenceUpgradesRowsOpened, 1);
  EXPECT_EQ(record.incomeUpgradesRowsOpened, 1);
  // Every row of each tab, two upgrades a row.
  EXPECT_EQ(record.maxDamageRows, ShippedRows(0));
  EXPECT_EQ(record.maxDefenceRows, ShippedRows(1));
  EXPECT_EQ(record.maxIncomeRows, ShippedRows(2));
  EXPECT_EQ(record.Money(), 0);
  EXPECT_EQ(record.Ingots(), 0);
  EXPECT_TRUE(record.is60FPS);
  EXPECT_TRUE(record.isFirstTime);
  EXPECT_FALSE(record.isShadowsEnabled);
  EXPECT_TRUE(record.equippedSkills.empty());
  const auto all = record.AllUpgrades();
  ASSERT_EQ(all.size(), ShippedKinds()->upgrades.Size());
  for (std::size_t t = 0; t < all.size(); ++t) {
    EXPECT_EQ(all[t]->Level, 0);
    // An upgrade's Type is its place in the list, which follows the order of the kinds' rows.
    // Reordering the rows therefore changes Type, while Id stays with its row.
    EXPECT_EQ(all[t]->Type, static_cast<int>(t)) << all[t]->Name;
    EXPECT_EQ(all[t]->Id, ShippedKinds()->upgrades.Rows()[t].id);
  }
  for (auto [type, skill] : record.AllSkills()) EXPECT_EQ(skill->Level, 0);
  EXPECT_EQ(Stored(), "<none>");  // a load writes nothing
}

TEST_F(PlayerDataTest, UpgradesAreFoundByTheirIds) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  const auto all = record.AllUpgrades();
  // These places pin the order of the list, so a row inserted or moved before one of them fails
  // here.
  const std::pair<const char*, std::size_t> places[] = {
      {"Damage", 0}, {"FreezeDuration", 9}, {"Health", 10}, {"SpheresSpeed", 19}, {"HoldingBonusFrequency", 25}};
  for (const auto& [id, place] : places) {
    EXPECT_EQ(&record.GetUpgrade(id), all.at(place)) << id;
    EXPECT_EQ(record.GetUpgrade(id).Id, id);
  }
  EXPECT_EQ(record.AllSkills().at(S::Luckiness), &record.skills->Get("luckiness"));
  // An unknown id must throw and name itself in the message, so that a misspelt id can be found
  // from the error alone. Another exception type is not caught here and fails the test.
  try {
    record.GetUpgrade("Damge");
    ADD_FAILURE() << "an id no row has was found";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("\"Damge\""), std::string::npos) << e.what();
  }
}

TEST_F(PlayerDataTest, CurrencySettersNeverStoreANegativeAmountAndAlwaysRaise) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  int money = 0, ingots = 0;
  record.OnMoneyChanged.Add([&] { ++money; });
  record.OnIngotsChanged.Add([&] { ++ingots; });
  record.SetMoney(-5);
  EXPECT_EQ(record.Money(), 0);
  // The amount is already 0 and stays 0, yet the callback is raised again, so a listener cannot
  // take a call as proof of a change.
  record.SetMoney(-5);
  EXPECT_EQ(money, 2);
  // NaN compares false with every number, so a test for less than zero alone would let it through.
  record.SetMoney(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(record.Money(), 0);
  record.SetMoney(12.5f);
  EXPECT_EQ(record.Money(), 12.5f);
  record.SetIngots(-1);
  record.SetIngots(3);
  EXPECT_EQ(record.Ingots(), 3);
  EXPECT_EQ(ingots, 2);
  // The four SetMoney calls, including the two that were cut to 0 and the NaN, each raised the
  // callback once.
  EXPECT_EQ(money, 4);
}

TEST_F(PlayerDataTest, GlobalPriceGrowsWithTheLevel) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadGlobalData();
  // The price is 10 plus the square of the level: level 3 gives 10 + 9 = 19 and level 20 gives 10
  // + 400 = 410.
  const std::pair<int, int> prices[] = {{0, 10}, {1, 11}, {2, 14},   {3, 19},
                                        {4, 26}, {5, 35}, {10, 110}, {20, 410}};
  for (T type : {"Damage", "CoinsForWave", "SpheresCount"}) {
    for (auto [level, price] : prices) {
      record.GetUpgrade(type).Level = level;
      EXPECT_EQ(record.GetPriceForUpgrade(type), price) << level;
    }
  }
  // 50000 squared is 2,500,000,000, above the int limit of 2,147,483,647, so the price stops at
  // the limit and does not wrap to a negative one.
  record.GetUpgrade("Damage").Level = 50000;  // beyond int: the largest price
  EXPECT_EQ(record.GetPriceForUpgrade("Damage"), std::numeric_limits<int>::max());
}

TEST_F(PlayerDataTest, SessionPriceCountsOnlyLevelsBoughtInThePlay) {
  StoreEdited([](Json& j) { j["damageUpgrades"]["Damage"]["Level"] = 5; });
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadSessionData();
  // The session starts at the stored level 5, so 5 - 5 = 0 levels count and the price is the base
  // of 10.
  EXPECT_EQ(record.GetPriceForUpgrade("Damage"), 10);
  record.GetUpgrade("Damage").UpgradeLevel();
  record.GetUpgrade("Damage").UpgradeLevel();
  // Two levels bought since the load give 10 + 2 × 2 = 14, although the level itself is now 7.
  EXPECT_EQ(record.GetPriceForUpgrade("Damage"), 14);
  EXPECT_EQ(record.GetPriceForUpgrade("Range"), 10);

  // Nothing was saved, so the two bought levels are dropped and Damage is back at the stored 5.
  record.LoadSessionData();  // again: the stored level is the new start
  EXPECT_EQ(record.GetUpgrade("Damage").Level, 5);
  EXPECT_EQ(record.GetPriceForUpgrade("Damage"), 10);
  record.LoadGlobalData();
  // After a global load the whole level counts again: 10 + 5 × 5 = 35.
  EXPECT_EQ(record.GetPriceForUpgrade("Damage"), 35);
}

TEST_F(PlayerDataTest, PriceOfANeverLoadedRecordCountsMissingStartLevelsAsZero) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.GetUpgrade("Range").Level = 3;
  // No load has recorded a start level, so all 3 levels count and the price is 10 + 9 = 19.
  EXPECT_EQ(record.GetPriceForUpgrade("Range"), 19);
}

TEST_F(PlayerDataTest, EndOfPlayKeepsOnlyTheMoney) {
  StoreEdited([](Json& j) {
    j["money"] = 30;
    j["damageUpgrades"]["Range"]["Level"] = 2;
  });
  PlayerData play(ShippedKinds(), engine::Prefs(world));
  play.LoadSessionData();
  play.SetMoney(play.Money() + 120);
  for (int i = 0; i < 3; ++i) play.GetUpgrade("Range").UpgradeLevel();
  play.SetIngots(40);
  play.AddSkillSlot();

  // The order matters: the load overwrites the money, so the earned sum is read first, put back
  // afterwards and then saved. Loading discards the levels, ingots and slot gained in the play.
  // Writing the field directly also avoids the callback that SetMoney raises.
  const float earned = play.money;
  play.LoadGlobalData();
  play.money = earned;
  play.SaveGlobalData();

  PlayerData next(ShippedKinds(), engine::Prefs(world));
  next.LoadGlobalData();
  // The 30 stored at the start and the 120 earned make 150, while Range returns from 5 to its
  // stored 2.
  EXPECT_EQ(next.Money(), 150);
  EXPECT_EQ(next.GetUpgrade("Range").Level, 2);
  EXPECT_EQ(next.skillSlotsBought, 1);
  EXPECT_EQ(next.Ingots(), 0);
}

// A record made as plain data has nowhere to save: it says so instead of writing into some
// other game's store.
TEST_F(PlayerDataTest, ARecordWithoutAStoreRefusesToLoadOrSaveAndTouchesNoStore) {
  Store(R"({"money": 7})");
  PlayerData plain(ShippedKinds());
  plain.money = 99;
  EXPECT_THROW(plain.LoadGlobalData(), std::logic_error);
  EXPECT_THROW(plain.SaveGlobalData(), std::logic_error);
  EXPECT_THROW(plain.SaveSessionData(), std::logic_error);
  // The refused load must fail before it touches the record, so the 99 set above is still there.
  EXPECT_EQ(plain.Money(), 99);
  EXPECT_EQ(Stored(), R"({"money": 7})");
  EXPECT_EQ(Stored("sessionUpgradesData"), "<none>");
}

TEST_F(PlayerDataTest, LoadReplacesTheRecordsAndRaisesNoMoneyCallback) {
  StoreEdited([](Json& j) {
    j["money"] = 7;
    j["skills"]["shield"]["Level"] = 2;
  });
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  int moneyRaised = 0;
  record.OnMoneyChanged.Add([&] { ++moneyRaised; });
  // The old pointers are kept for comparison and must not be followed after the load, since it
  // frees what they point to.
  const PlayerData::Skill* before = record.AllSkills().at(S::Shield);
  const PlayerData::Upgrade* upgradeBefore = &record.GetUpgrade("Damage");
  record.LoadGlobalData();
  EXPECT_EQ(moneyRaised, 0);
  EXPECT_EQ(record.Money(), 7);

  PlayerData::Skill* after = record.AllSkills().at(S::Shield);
  EXPECT_NE(after, before);
  EXPECT_NE(&record.GetUpgrade("Damage"), upgradeBefore);
  EXPECT_EQ(after, &record.skills->Get("shield"));
  EXPECT_EQ(after->Level, 2);
  int upgraded = 0;
  after->OnUpgrade.Add([&] { ++upgraded; });
  // The listener was added through the AllSkills pointer and the upgrade goes through skills, so
  // one raised call proves that both reach the same object.
  record.skills->Get("shield").UpgradeLevel();
  EXPECT_EQ(upgraded, 1);
}

// A load frees what it replaced: a handle taken before it turns null, and the record's objects
// are the loaded ones, also after a second load.
TEST_F(PlayerDataTest, ALoadFreesWhatItReplacedAndHandlesToItTurnNull) {
  {
    // This record lives in its own block, so what passes to the next one goes through the store
    // and not through shared objects.
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    for (int i = 0; i < 3; ++i) saved.skills->Get("rapidFire").UpgradeLevel();
    saved.EquipSkill(saved.skills->Get("rapidFire"));
    saved.GetUpgrade("Range").Level = 2;
    saved.SaveGlobalData();
  }
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.EquipSkill(record.skills->Get("rapidFire"));
  const engine::Ref<PlayerData::Skill> fire = &record.skills->Get("rapidFire");
  const engine::Ref<PlayerData::Upgrade> range = &record.GetUpgrade("Range");
  const engine::Ref<PlayerData::Skill> equipped = record.equippedSkills.at(0);
  record.LoadGlobalData();
  EXPECT_FALSE(fire);
  EXPECT_FALSE(range);
  EXPECT_FALSE(equipped);
  // A loaded equipped entry is an object of its own, apart from the one in skills, so it needs a
  // handle of its own to show that the second load frees it too.
  const engine::Ref<PlayerData::Skill> loadedEquipped = record.equippedSkills.at(0);
  const engine::Ref<PlayerData::Upgrade> loadedRange = &record.GetUpgrade("Range");
  ASSERT_TRUE(loadedEquipped);
  EXPECT_EQ(loadedEquipped->Level, 3);
  EXPECT_EQ(loadedRange->Level, 2);
  record.LoadGlobalData();  // the second load replaces the first load's objects too
  EXPECT_FALSE(loadedEquipped);
  EXPECT_FALSE(loadedRange);
  EXPECT_EQ(record.skills->Get("rapidFire").Level, 3);
  EXPECT_EQ(record.equippedSkills.at(0)->Type, S::RapidFire);
  int raised = 0;
  record.GetUpgrade("Range").OnUpgrade.Add([&] { ++raised; });
  record.GetUpgrade("Range").UpgradeLevel();
  EXPECT_EQ(raised, 1);
  // Range was saved at 2 and the loads did not add to it, so one upgrade gives 3.
  EXPECT_EQ(record.GetUpgrade("Range").Level, 3);
}

TEST_F(PlayerDataTest, EquipRespectsSlotsAndIdentity) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  int changed = 0;
  record.OnEquipedSkillsChanged.Add([&] { ++changed; });
  PlayerData::Skill& fire = record.skills->Get("rapidFire");
  PlayerData::Skill& shield = record.skills->Get("shield");

  EXPECT_FALSE(record.IsAllSlotsEquipped());
  record.EquipSkill(fire);
  EXPECT_TRUE(record.IsAllSlotsEquipped());
  EXPECT_EQ(changed, 1);
  // A refused skill leaves the list alone and raises nothing, so a caller has to check the slots
  // to learn of it.
  record.EquipSkill(shield);  // the one slot is taken
  EXPECT_EQ(record.equippedSkills.size(), 1u);
  EXPECT_EQ(changed, 1);

  record.AddSkillSlot();
  // Buying a slot raises the same callback as equipping, since it changes what can be equipped.
  EXPECT_EQ(changed, 2);
  EXPECT_FALSE(record.IsAllSlotsEquipped());
  record.EquipSkill(fire);  // already an entry
  EXPECT_EQ(changed, 2);
  record.EquipSkill(shield);
  ASSERT_EQ(record.equippedSkills.size(), 2u);
  EXPECT_EQ(record.equippedSkills[0], &fire);
  EXPECT_EQ(record.equippedSkills[1], &shield);
  EXPECT_EQ(changed, 3);

  record.UnequipSkill(S::Luckiness);  // not equipped
  EXPECT_EQ(changed, 3);
  record.UnequipSkill(S::RapidFire);
  ASSERT_EQ(record.equippedSkills.size(), 1u);
  EXPECT_EQ(record.equippedSkills[0], &shield);
  EXPECT_FALSE(record.IsSkillEquipped(S::RapidFire));
  EXPECT_TRUE(record.IsSkillEquipped(S::Shield));
  EXPECT_EQ(changed, 4);
}

TEST_F(PlayerDataTest, SlotsStopAtTheLimit) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  int changed = 0;
  record.OnEquipedSkillsChanged.Add([&] { ++changed; });
  for (int i = 0; i < 10; ++i) record.AddSkillSlot();
  EXPECT_EQ(record.skillSlotsBought, 4);
  // The record starts with 1 of 4 slots, so three of the ten calls add one and raise the callback,
  // and the other seven do nothing.
  EXPECT_EQ(changed, 3);
  for (auto [type, skill] : record.AllSkills()) record.EquipSkill(*skill);
  EXPECT_TRUE(record.IsAllSlotsEquipped());
  // Four skills fit the four slots and raise 3 + 4 = 7 calls in all; further skills are turned
  // away in silence.
  EXPECT_EQ(changed, 7);
}

TEST_F(PlayerDataTest, EquippedEntriesAfterALoadAreFoundByType) {
  {
    PlayerData before(ShippedKinds(), engine::Prefs(world));
    before.AddSkillSlot();
    before.skills->Get("luckiness").UpgradeLevel();
    before.EquipSkill(before.skills->Get("luckiness"));
    before.EquipSkill(before.skills->Get("rapidFire"));
    before.SaveGlobalData();
  }
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadGlobalData();
  ASSERT_EQ(record.equippedSkills.size(), 2u);
  // Before a load an equipped entry is the very object in skills; after it the two are separate.
  // Code that looks for an equipped skill must therefore compare Type and not addresses.
  EXPECT_NE(record.equippedSkills[0], &record.skills->Get("luckiness"));
  EXPECT_EQ(record.equippedSkills[0]->Type, S::Luckiness);
  EXPECT_EQ(record.equippedSkills[0]->Level, 1);
  EXPECT_EQ(record.equippedSkills[1]->Type, S::RapidFire);
  EXPECT_TRUE(record.IsSkillEquipped(S::Luckiness));
  // Two entries fill the slots only if the bought slot was saved along with them; the default is
  // one.
  EXPECT_TRUE(record.IsAllSlotsEquipped());
  record.UnequipSkill(S::Luckiness);
  ASSERT_EQ(record.equippedSkills.size(), 1u);
  EXPECT_EQ(record.equippedSkills[0]->Type, S::RapidFire);
  EXPECT_FALSE(record.IsSkillEquipped(S::Luckiness));
}

}  // namespace
}  // namespace progression_test
