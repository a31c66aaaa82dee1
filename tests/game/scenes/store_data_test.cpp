/*
 * Checks the store's row offers from both ends: how written offers are completed to cover the
 * upgrades, and how the JSON behind them is read. The first test runs the shipped menu and upgrade
 * catalogue through OffersForRows, and the second feeds it small hand-made tables. The last gives
 * ReadStoreData sections with one bad field and looks for that field's path in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/json.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/shop_tab.h"
#include "game/scenes/store_data.h"
#include "tests/shipped_kinds.h"

namespace {

// Every row a tab of the shipped game has beyond the first is offered, dearer than the one before.
TEST(StoreData, TheShippedMenuOffersEveryRowThatCanBeUnlocked) {
  const auto menu = Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json");
  const Scenes::StoreData& store = menu->store;
  EXPECT_EQ(store.damage.names[0], "Critical Hits");
  const SaveSystem::UpgradeCatalogue& kinds = ShippedKinds()->upgrades;
  // The order matters: the same index picks the written offers here and is cast to UpgradeGroup
  // below.
  const Scenes::StoreRowOffers* written[] = {&store.damage, &store.defence, &store.income};
  for (int group = 0; group < 3; ++group) {
    std::vector<std::string> names;
    // Types are listed by id, while offers are named after display names, so each id is looked up
    // in the catalogue.
    for (const std::string& id : Scenes::GroupTypes(kinds, group)) names.push_back(kinds.Rows()[kinds.IndexOf(id)].name);
    const Scenes::StoreRowOffers offers = Scenes::OffersForRows(*written[group], names);
    // The first row needs no offer, so a group of three rows needs at least two prices, hence the
    // one added.
    EXPECT_GE(offers.prices.size() + 1, static_cast<std::size_t>(kinds.Rows(static_cast<SaveSystem::UpgradeGroup>(group))));
    for (std::size_t i = 1; i < offers.prices.size(); ++i) EXPECT_GT(offers.prices[i], offers.prices[i - 1]) << group;
  }
}

// A row the written offers do not reach is offered all the same, after the rule.
TEST(StoreData, ARowWithoutAWrittenOfferCostsTwiceTheOneBeforeAndIsNamedAfterItsUpgrades) {
  // Upgrades fill rows in pairs: A and B, C and D, then E alone. An offer at index 0 is therefore
  // for the row of C and D.
  const std::vector<std::string> five = {"A", "B", "C", "D", "E"};  // three rows: two to unlock
  const struct {
    const char* name;
    Scenes::StoreRowOffers written;
    std::vector<std::string> upgrades;
    std::vector<int> prices;
    std::vector<std::string> names;
  } cases[] = {
      {"all written", {{10, 30}, {"x", "y"}}, five, {10, 30}, {"x", "y"}},
      {"more written than rows", {{10, 30, 90}, {"x", "y", "z"}}, five, {10, 30, 90}, {"x", "y", "z"}},
      {"a lone upgrade in the last row", {{10}, {"x"}}, five, {10, 20}, {"x", "E"}},
      {"a full row", {{10}, {"x"}}, {"A", "B", "C", "D", "E", "F"}, {10, 20}, {"x", "E & F"}},
      {"none written", {}, five, {100, 200}, {"C & D", "E"}},
      {"one row", {}, {"A", "B"}, {}, {}},
  };
  // With 10 written for the first offer, the missing second one costs 20. With none written the
  // prices start at 100 and go on to 200. Written offers beyond the last row are kept, and a
  // single row yields empty lists.
  for (const auto& c : cases) {
    const Scenes::StoreRowOffers offers = Scenes::OffersForRows(c.written, c.upgrades);
    EXPECT_EQ(offers.prices, c.prices) << c.name;
    EXPECT_EQ(offers.names, c.names) << c.name;
  }
}

TEST(StoreData, ASectionThatCannotBeUsedIsRefusedNamingTheField) {
  // Valid pieces shared by the cases, so that each section has just one fault. Damage and defence
  // take four offers here and income two.
  const std::string rows = R"("prices": [1, 2, 3, 4], "names": ["a", "b", "c", "d"])";
  const std::string income = R"("incomeRows": {"prices": [1, 2], "names": ["a", "b"]})";
  struct Case {
    std::string section;
    std::string field;
  };
  // Indices in the expected paths count from zero, so the -2 in second place is prices[1]. A list
  // of names shorter than its prices is reported as the whole list, and an absent section by its
  // own name.
  const Case cases[] = {
      {R"({"damageRows": {"prices": [1, -2, 3, 4], "names": ["a", "b", "c", "d"]}, "defenceRows": {)" + rows + "}, " + income + "}",
       "damageRows.prices[1]"},
      {R"({"damageRows": {)" + rows + R"(}, "defenceRows": {"prices": [1, 2, 3, 4], "names": ["a", "b", "c"]}, )" + income + "}",
       "defenceRows.names"},
      {R"({"damageRows": {)" + rows + R"(}, "defenceRows": {)" + rows + R"(}, "incomeRows": {"prices": [1, 2], "names": ["a", ""]}})",
       "incomeRows.names[1]"},
      {R"({"damageRows": {)" + rows + R"(}, "defenceRows": {)" + rows + "}}", "incomeRows"},
      {R"({"openPosition": "up", "damageRows": {)" + rows + R"(}, "defenceRows": {)" + rows + "}, " + income + "}",
       "openPosition"},
  };
  for (const Case& c : cases) {
    const engine::Json json = engine::ParseJson(c.section, "store");
    try {
      Scenes::ReadStoreData(engine::JsonReader(json, "store"));
      // ADD_FAILURE records the miss without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.field;
    } catch (const engine::JsonError& e) {
      // The reader was given "store" as its name, so the full path reads like
      // "store.damageRows.prices[1]".
      EXPECT_NE(std::string(e.what()).find("store." + c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
