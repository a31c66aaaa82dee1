/*
 * Checks that the skill rows built into the program match skills.json, that unusable rows are
 * refused, and that older saved records still load. The refusal cases damage a fresh copy of the
 * shipped data, feed it to the parser as text and read the exception's message. The record test
 * takes a saved record through the store with one skill removed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/json.h"
#include "progression_fixture.h"
#include "tests/shipped_kinds.h"

namespace progression_test {
namespace {

using engine::JsonError;
using SaveSystem::ParseSkillCatalogue;

// Reads the file anew on each call, so a case may damage its copy without affecting the next.
engine::Json ShippedSkills() { return engine::LoadJsonFile(SPIREHOLD_DATA_DIR "/skills.json"); }

TEST(SkillCatalogue, TheProgramsRowsAreTheDataFilesAndARecordHoldsOneSkillEach) {
  const SaveSystem::SkillCatalogue fromFile = ParseSkillCatalogue(ShippedSkills().dump(), "skills.json");
  const auto& built = ShippedKinds()->skills.Rows();
  // Fatal on purpose: the loop below indexes both lists with the same i.
  ASSERT_EQ(built.size(), fromFile.Size());
  PlayerData record{ShippedKinds()};
  ASSERT_EQ(record.skills->Size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    // A row's position is its SkillType value, so reordering the rows would change which skill
    // each type means.
    const auto type = static_cast<PlayerData::SkillType>(i);
    EXPECT_EQ(built[i].field, fromFile.Rows()[i].field);
    // Addresses are compared, not contents: the field name, the id and the type must all lead to
    // the one skill object.
    EXPECT_EQ(&record.skills->Get(built[i].field), &record.skills->At(type));
    EXPECT_EQ(&record.skills->Get(built[i].id), &record.skills->At(type));
    EXPECT_EQ(record.skills->At(type).Costs, built[i].costs);
    EXPECT_EQ(record.skills->At(type).StartManaCost, built[i].manaCost.start);
  }
  // An unknown name throws instead of creating a skill, so a misspelling cannot pass unnoticed.
  EXPECT_THROW(record.skills->Get("sheild"), std::out_of_range);
}

// One way of spoiling the shipped data, with the field path the message must name and a part of
// what it must say.
struct BadSkill {
  const char* what;
  std::function<void(engine::Json&)> damage;
  const char* field;
  const char* expected;
};

// Ids and field names share one set of names because Get accepts either, so a field equal to
// another row's id is refused as well.
TEST(SkillCatalogue, ARowThatCannotBeUsedIsRefusedNamingFileAndField) {
  auto row = [](engine::Json& j, int i) -> engine::Json& { return j["skills"][i]; };
  // The prices need maxLevel + 1 entries, so erasing a single one is enough to be refused.
  const BadSkill cases[] = {
      {"no list", [](engine::Json& j) { j.erase("skills"); }, "skills", "missing"},
      {"empty list", [](engine::Json& j) { j["skills"] = engine::Json::array(); }, "skills", "at least one row"},
      {"id taken", [&](engine::Json& j) { row(j, 2)["id"] = "Shield"; }, "skills[2].id", "\"Shield\" is taken"},
      {"field taken by an id", [&](engine::Json& j) { row(j, 3)["field"] = "RapidFire"; }, "skills[3].field",
       "is taken"},
      {"no sound", [&](engine::Json& j) { row(j, 1)["sound"] = ""; }, "skills[1].sound", "at least one character"},
      {"unknown effect", [&](engine::Json& j) { row(j, 1)["effect"] = "fly"; }, "skills[1].effect", "\"damageTaken\""},
      {"no levels", [&](engine::Json& j) { row(j, 0)["maxLevel"] = 0; }, "skills[0].maxLevel", "1 or more"},
      {"unpriced level", [&](engine::Json& j) { row(j, 0)["costs"].erase(5); }, "skills[0].costs", "maxLevel + 1"},
      {"negative price", [&](engine::Json& j) { row(j, 0)["costs"][1] = -100; }, "skills[0].costs[1]", "0 or more"},
      {"figures of text", [&](engine::Json& j) { row(j, 2)["cooldown"]["step"] = "-1"; }, "skills[2].cooldown.step",
       "a number"},
      {"no value", [&](engine::Json& j) { row(j, 2).erase("value"); }, "skills[2].value", "missing"},
  };
  for (const BadSkill& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Json data = ShippedSkills();
    c.damage(data);
    try {
      ParseSkillCatalogue(data.dump(), "skills.json");
      // Reached only when the parser threw nothing. It does not stop the loop, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      const std::string message = e.what();
      // A result of 0 means the message starts with this text, so file and field must come first
      // and in this order.
      EXPECT_EQ(message.rfind(std::string("skills.json: ") + c.field + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

using SkillRecordTest = StoreTest;

// As for upgrades: a record from before a skill was added keeps the rest and gains it unbought.
TEST_F(SkillRecordTest, ARecordWithoutAKindOfSkillLoadsWithThatKindNew) {
  PlayerData saved(ShippedKinds(), engine::Prefs(world));
  saved.skills->Get("shield").Level = 3;
  saved.skills->Get("luckiness").Level = 2;
  // The whole record as text, kept so that the last check covers every saved field and not just
  // the two levels.
  const std::string full = saved.ToJson().dump();
  Json j = saved.ToJson();
  j["skills"].erase("luckiness");
  // Only the shortened text is stored; the saved record itself is never written.
  Store(j.dump());
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  EXPECT_EQ(loaded.skills->Get("shield").Level, 3);
  EXPECT_EQ(loaded.skills->Get("luckiness").Level, 0);
  // Putting the one lost level back must make the saved text equal to the full one again, which
  // shows that loading changed nothing else.
  loaded.skills->Get("luckiness").Level = 2;
  loaded.SaveGlobalData();
  EXPECT_EQ(Stored(), full);
}

}  // namespace
}  // namespace progression_test
