/*
 * Checks that the upgrade rows built into the program match upgrades.json and that the parser
 * refuses rows it cannot use with a message naming file and field. Each refusal case damages its
 * own copy of the shipped data and sends it through the parser as text. Two further tests look up
 * the field names of both kind files in the data README and try text that is not JSON at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/storage/json.h"
#include "game/progression/upgrade_catalogue.h"
#include "tests/shipped_kinds.h"

namespace progression_test {
namespace {

using engine::Json;
using SaveSystem::ParseUpgradeCatalogue;

// A fresh copy for each caller, since the cases below edit it in place.
Json ShippedCatalogue() { return engine::LoadJsonFile(SPIREHOLD_DATA_DIR "/upgrades.json"); }

// The program's copy is the file under data/ as it was built.
TEST(UpgradeCatalogue, TheProgramsRowsAreTheDataFilesInItsOrder) {
  const SaveSystem::UpgradeCatalogue fromFile = ParseUpgradeCatalogue(ShippedCatalogue().dump(), "upgrades.json");
  const auto& built = ShippedKinds()->upgrades.Rows();
  // Stops the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(built.size(), fromFile.Size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(built[i].id, fromFile.Rows()[i].id);
    EXPECT_EQ(built[i].step, fromFile.Rows()[i].step) << built[i].id;
    EXPECT_EQ(ShippedKinds()->upgrades.IndexOf(built[i].id), i);
  }
  // An unknown id gives the row count, one past the last index, and does not throw. Callers must
  // compare with the size before they use the result as an index.
  EXPECT_EQ(ShippedKinds()->upgrades.IndexOf("Damge"), built.size());
}

// A named edit that makes the shipped catalogue unusable, and what the refusal must mention.
struct BadRow {
  const char* what;
  std::function<void(Json&)> damage;
  const char* field;     // the path the message names
  const char* expected;  // part of what it says was expected
};

// The bound must lie in the direction of the step: a rising row cannot have its maxValue below the
// start, nor a falling row above it. A step of 0 has no direction and is refused by itself.
TEST(UpgradeCatalogue, ARowThatCannotBeUsedIsRefusedNamingFileAndField) {
  auto row = [](Json& j, int i) -> Json& { return j["upgrades"][i]; };
  // For a word outside a fixed set, the expected part is one of the accepted words, so the message
  // has to list the choices. The value 1e39 is a valid double but exceeds the largest float, about
  // 3.4e38.
  const BadRow cases[] = {
      {"no list", [](Json& j) { j.erase("upgrades"); }, "upgrades", "missing"},
      {"empty list", [](Json& j) { j["upgrades"] = Json::array(); }, "upgrades", "at least one row"},
      {"row of text", [&](Json& j) { row(j, 2) = "Range"; }, "upgrades[2]", "an object"},
      {"no name", [&](Json& j) { row(j, 2).erase("name"); }, "upgrades[2].name", "missing"},
      {"empty id", [&](Json& j) { row(j, 2)["id"] = ""; }, "upgrades[2].id", "at least one character"},
      {"id taken", [&](Json& j) { row(j, 11)["id"] = "Damage"; }, "upgrades[11].id", "\"Damage\" is taken"},
      {"unknown group", [&](Json& j) { row(j, 3)["group"] = "magic"; }, "upgrades[3].group", "\"income\""},
      {"unknown card", [&](Json& j) { row(j, 3)["card"] = "stars"; }, "upgrades[3].card", "\"degreesPerSecond\""},
      {"unknown shown", [&](Json& j) { row(j, 3)["shown"] = "Stars"; }, "upgrades[3].shown", "\"OneDecimalPlace\""},
      {"step of text", [&](Json& j) { row(j, 0)["step"] = "2"; }, "upgrades[0].step", "a number"},
      {"no step", [&](Json& j) { row(j, 0)["step"] = 0; }, "upgrades[0].step", "other than 0"},
      {"beyond float", [&](Json& j) { row(j, 0)["maxValue"] = 1e39; }, "upgrades[0].maxValue", "range of a float"},
      {"cap below a rising start", [&](Json& j) { row(j, 0)["maxValue"] = 4; }, "upgrades[0].maxValue", "walks towards"},
      {"cap above a falling start", [&](Json& j) { row(j, 25)["maxValue"] = 70; }, "upgrades[25].maxValue",
       "walks towards"},
      {"free levels", [&](Json& j) { row(j, 18)["costMultiplier"] = 0; }, "upgrades[18].costMultiplier", "above 0"},
  };
  for (const BadRow& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded inside the loop so that each case carries exactly one defect.
    Json data = ShippedCatalogue();
    c.damage(data);
    try {
      ParseUpgradeCatalogue(data.dump(), "upgrades.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::JsonError& e) {
      const std::string message = e.what();
      // The message must begin with the file and the field path; finding them somewhere later in
      // it is not enough.
      EXPECT_EQ(message.rfind(std::string("upgrades.json: ") + c.field + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// Each field a row of upgrades.json or skills.json uses is listed, with its range, in data/README.md.
TEST(UpgradeCatalogue, EveryFieldOfTheKindFilesIsDocumented) {
  std::ifstream in(SPIREHOLD_DATA_DIR "/README.md");
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Ends here if the README could not be read, instead of failing once for each field.
  ASSERT_FALSE(readme.empty());
  for (const auto& [file, list] : {std::pair{"upgrades.json", "upgrades"}, std::pair{"skills.json", "skills"}}) {
    // Copied out, because the loaded document is a temporary that is gone after this statement.
    const Json rows = engine::LoadJsonFile(std::string(SPIREHOLD_DATA_DIR "/") + file)[list];
    for (const Json& row : rows)
      for (const auto& item : row.items()) EXPECT_NE(readme.find("`" + item.key() + "`"), std::string::npos) << file << ": " << item.key();
  }
}

// The text breaks off inside the list, so the parser fails before there is any row or field to
// name, and the file name alone must lead the message.
TEST(UpgradeCatalogue, TextThatIsNotJsonNamesTheFile) {
  EXPECT_THROW(
      try { ParseUpgradeCatalogue("{\"upgrades\": [", "upgrades.json"); } catch (const engine::JsonError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("upgrades.json: ", 0), 0u) << e.what();
        // Rethrown so that EXPECT_THROW still sees the exception after its message has been
        // checked.
        throw;
      },
      engine::JsonError);
}

}  // namespace
}  // namespace progression_test
