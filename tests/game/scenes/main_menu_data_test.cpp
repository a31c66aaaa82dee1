/*
 * Checks the main menu's data loader from both sides. The shipped file must load with enough slot
 * prices, and a table of broken texts must each raise a JsonError whose message names the file and
 * the offending field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/json.h"
#include "game/scenes/main_menu_data.h"

namespace {

TEST(MainMenuData, TheShippedFileHasAPriceForEverySlotCount) {
  const auto data = Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json");
  ASSERT_GE(data->skillsShop.slotCosts.size(), 5u);
  // n takes the values 1 and 2, so prices 1 < 2 and 2 < 3 are compared by index. Entries 0 and 4
  // are left out of the rising order.
  for (std::size_t n = 1; n + 1 < 4; ++n)
    EXPECT_LT(data->skillsShop.slotCosts[n], data->skillsShop.slotCosts[n + 1]) << "each slot dearer than the last";
}

struct BadMenuCase {
  // Becomes the test's name suffix through the lambda below, so it must be unique and made of
  // letters and digits.
  const char* name;
  const char* text;
  const char* named;  // what the message must name
};

class BrokenMainMenuData : public ::testing::TestWithParam<BadMenuCase> {};

TEST_P(BrokenMainMenuData, IsRefusedWithTheFileAndField) {
  const BadMenuCase& c = GetParam();
  try {
    Scenes::ParseMainMenuData(c.text, "menu.json");
    // Reached only if the parser accepted the text.
    FAIL() << "accepted " << c.text;
  } catch (const engine::JsonError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("menu.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMainMenuData,
    ::testing::Values(BadMenuCase{"NotJson", "{", "menu.json"},
                      BadMenuCase{"NoSkillsShop", "{}", "skillsShop"},
                      BadMenuCase{"ShortSlotPrices", R"({"skillsShop": {"slotCosts": [0, 1, 2, 3]}})", "slotCosts"},
                      BadMenuCase{"NegativePrice", R"({"skillsShop": {"slotCosts": [0, 1, -2, 3, 0]}})", "slotCosts[2]"},
                      BadMenuCase{"FractionalPrice", R"({"skillsShop": {"slotCosts": [0, 1.5, 2, 3, 0]}})", "slotCosts[1]"},
                      BadMenuCase{"PositionNotANumber", R"({"skillsShop": {"openPosition": "top", "slotCosts": [0, 1, 2, 3, 0]}})", "openPosition"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
