#include <gtest/gtest.h>

#include <string>

#include "engine/storage/json.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/store_data.h"

namespace {

TEST(StoreData, TheShippedMenuOffersEveryRowThatCanBeUnlocked) {
  const auto menu = Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json");
  const Scenes::StoreData& store = menu->store;
  EXPECT_EQ(store.damage.prices.size(), 4u);
  EXPECT_EQ(store.defence.names.size(), 4u);
  EXPECT_EQ(store.income.prices.size(), 2u);
  EXPECT_EQ(store.damage.names[0], "Critical Hits");
  // Each further row of a tab costs more than the one before.
  for (const Scenes::StoreRowOffers* offers : {&store.damage, &store.defence, &store.income})
    for (std::size_t i = 1; i < offers->prices.size(); ++i) EXPECT_GT(offers->prices[i], offers->prices[i - 1]);
}

TEST(StoreData, ASectionThatCannotBeUsedIsRefusedNamingTheField) {
  const std::string rows = R"("prices": [1, 2, 3, 4], "names": ["a", "b", "c", "d"])";
  const std::string income = R"("incomeRows": {"prices": [1, 2], "names": ["a", "b"]})";
  struct Case {
    std::string section;
    std::string field;
  };
  const Case cases[] = {
      {R"({"damageRows": {"prices": [1, 2, 3], "names": ["a", "b", "c"]}, "defenceRows": {)" + rows + "}, " + income + "}",
       "damageRows.prices"},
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
      ADD_FAILURE() << "accepted: " << c.field;
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find("store." + c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
