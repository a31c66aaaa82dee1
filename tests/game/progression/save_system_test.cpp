/*
 * Checks that a PlayerData record written as JSON text into the world's key-value store reads back
 * unchanged, and that a value which cannot be read is kept aside instead of lost. Tests usually
 * build one record, save it, then load through a second record on the same store, so that nothing
 * but the stored entry links the two. Tests of odd or damaged input edit the JSON between those
 * steps, and a log capture opened before the load counts its warnings. Each test starts on an
 * empty memory store; those that switch to SQLite put a memory store back before they delete their
 * files.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/storage/sqlite_store.h"
#include <sqlite3.h>
#include "progression_fixture.h"
#include "tests/shipped_kinds.h"

namespace progression_test {
namespace {

using S = PlayerData::SkillType;

using SaveSystemTest = StoreTest;

// Gives the keys in the order they were written, which works because Json is the ordered variant
// of the library's type. The default variant sorts its keys, and the order checks below would then
// compare sorted names instead of the saved layout.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Sets fields of every sort (levels, an equipped skill, slots, opened rows, money, flags), saves,
// and compares through a second record. The saving record lives in an inner block, so the loaded
// values can come only from the store.
TEST_F(SaveSystemTest, RoundTripKeepsEveryLoadedField) {
  {
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.GetUpgrade("Damage").Level = 12;
    saved.GetUpgrade("SpheresSpeed").Level = 3;
    saved.GetUpgrade("HoldingBonusFrequency").Level = 8;
    saved.skills->Get("shield").Level = 4;
    saved.AddSkillSlot();
    saved.EquipSkill(saved.skills->Get("shield"));
    saved.maxSkillSlots = 6;
    saved.damageUpgradesRowsOpened = 2;
    saved.defenceUpgradesRowsOpened = 3;
    saved.incomeUpgradesRowsOpened = 4;
    // 0.1 has no exact binary form, so the equality check on the loaded money holds only if the
    // written digits lead back to the very same float.
    saved.SetMoney(0.1f);
    saved.isShadowsEnabled = true;
    saved.is60FPS = false;
    saved.isFirstTime = false;
    saved.SaveGlobalData();
  }
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  EXPECT_EQ(loaded.GetUpgrade("Damage").Level, 12);
  EXPECT_EQ(loaded.GetUpgrade("SpheresSpeed").Level, 3);
  EXPECT_EQ(loaded.GetUpgrade("HoldingBonusFrequency").Value(), 5);
  EXPECT_EQ(loaded.skills->Get("shield").Level, 4);
  // The costs were not touched before the save, so the list must come back at its full length and
  // in order, without the loaded entries being added to the built-in ones.
  EXPECT_EQ(loaded.skills->Get("shield").Costs, (std::vector<int>{500, 100, 200, 300, 400, 500}));
  EXPECT_EQ(loaded.skills->Get("shield").BuyDescription(), PlayerData(ShippedKinds()).skills->Get("shield").BuyDescription());
  ASSERT_EQ(loaded.equippedSkills.size(), 1u);
  // The equipped entry must carry the level of the saved skill, 4, and not that of a newly made
  // shield.
  EXPECT_EQ(loaded.equippedSkills[0]->Level, 4);
  EXPECT_EQ(loaded.skillSlotsBought, 2);
  EXPECT_EQ(loaded.maxSkillSlots, 6);
  EXPECT_EQ(loaded.damageUpgradesRowsOpened, 2);
  EXPECT_EQ(loaded.defenceUpgradesRowsOpened, 3);
  EXPECT_EQ(loaded.incomeUpgradesRowsOpened, 4);
  EXPECT_EQ(loaded.Money(), 0.1f);
  EXPECT_TRUE(loaded.isShadowsEnabled);
  EXPECT_FALSE(loaded.is60FPS);
  EXPECT_FALSE(loaded.isFirstTime);
  // The test never changes these two, so a load must leave them equal to the catalogue's floats
  // even after their trip through text.
  EXPECT_EQ(loaded.GetUpgrade("AttackSpeed").Step, 0.1f);
  EXPECT_EQ(loaded.GetUpgrade("DamageReduction").MaxValue, 0.6f);
}

// `stored`, the keys a group of every stored record has, followed by those of `table` after them.
std::vector<std::string> WithAddedKinds(std::vector<std::string> stored, const std::vector<std::string>& table) {
  // Only the part of the table beyond the listed keys is appended: with 10 listed keys and a table
  // of 11, just table[10] is added. The listed keys are never taken from the table, so a kind that
  // is renamed, moved or inserted among them makes the comparison fail, while one added at the end
  // passes.
  for (std::size_t i = stored.size(); i < table.size(); ++i) stored.push_back(table[i]);
  return stored;
}

// Pins the layout of the saved text: key names, their order and the JSON type of the values.
// Renaming or reordering a member of the record shows up here, before it can make records already
// stored unreadable.
TEST_F(SaveSystemTest, SavedTextHasTheRecordsKeysInOrderWithTheirTypes) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  // Equipping a skill gives the equippedSkills array an entry to compare further down; with an
  // empty array that check would have nothing to look at.
  record.EquipSkill(record.skills->Get("fastRegeneration"));
  record.SaveGlobalData();
  const Json j = Json::parse(Stored());
  EXPECT_EQ(Keys(j), (std::vector<std::string>{
                         "damageUpgrades", "defenceUpgrades", "incomeUpgrades", "skills",
                         "equippedSkills", "skillSlotsBought", "maxSkillSlots",
                         "damageUpgradesRowsOpened", "defenceUpgradesRowsOpened",
                         "incomeUpgradesRowsOpened", "maxDamageRows", "maxDefenceRows",
                         "maxIncomeRows", "money", "ingots", "isShadowsEnabled", "is60FPS",
                         "isFirstTime"}));
  // The kinds every stored record holds keep their keys and order; a kind added to a table
  // after them follows them.
  const SaveSystem::Kinds& kinds = *ShippedKinds();
  using G = SaveSystem::UpgradeGroup;
  EXPECT_EQ(Keys(j["damageUpgrades"]),
            WithAddedKinds(std::vector<std::string>{"Damage", "AttackSpeed", "CriticalChance",
                                      "CriticalMultiplier", "Range", "DamageMeters",
                                      "RicochetChance", "RicochetRange", "FreezeChance",
                                      "FreezeDuration"}, kinds.upgrades.Group(G::Damage)));
  EXPECT_EQ(Keys(j["defenceUpgrades"]),
            WithAddedKinds(std::vector<std::string>{"Health", "Regeneration", "MaxMana", "ManaRegeneration",
                                      "Vampirism", "DamageReduction", "ThrowbackChance",
                                      "ThrowbackRange", "SpheresCount", "SpheresSpeed"}, kinds.upgrades.Group(G::Defence)));
  EXPECT_EQ(Keys(j["incomeUpgrades"]),
            WithAddedKinds(std::vector<std::string>{"IronIngotsForKill", "IronIngotsForWave", "CoinsForKill",
                                      "CoinsForWave", "HoldingBonus", "HoldingBonusFrequency"}, kinds.upgrades.Group(G::Income)));
  // The JSON key of a skill is the `field` of its table row, so the expected keys are collected
  // from there in row order.
  std::vector<std::string> skillFields;
  for (const SaveSystem::SkillDefinition& row : kinds.skills.Rows()) skillFields.push_back(row.field);
  EXPECT_EQ(Keys(j["skills"]),
            WithAddedKinds(std::vector<std::string>{"rapidFire", "shield", "fastRegeneration", "luckiness"}, skillFields));

  const std::vector<std::string> upgradeKeys = {"Name", "Description", "Type", "Level", "Step",
                                                "StartValue", "MaxValue", "CostMultiplier",
                                                "ValueType"};
  // The Type numbers run on through the three groups without starting again. With just the 10, 10
  // and 6 kinds listed above, Damage is 0, Health is 10 and IronIngotsForKill is 20. A kind added
  // to the damage table therefore raises the numbers of all defence and income kinds, while the
  // keys that name them stay as they were.
  int type = 0;
  for (const char* group : {"damageUpgrades", "defenceUpgrades", "incomeUpgrades"}) {
    for (const auto& item : j[group].items()) {
      const Json& u = item.value();
      EXPECT_EQ(Keys(u), upgradeKeys) << item.key();
      EXPECT_TRUE(u["Name"].is_string() && u["Description"].is_string());
      EXPECT_TRUE(u["Type"].is_number_integer() && u["Level"].is_number_integer());
      EXPECT_EQ(u["Type"], type++);
      // is_number accepts whole and fractional numbers alike, so a step may be written as either.
      // Type, Level and ValueType are held to integers.
      for (const char* k : {"Step", "StartValue", "MaxValue", "CostMultiplier"})
        EXPECT_TRUE(u[k].is_number()) << k;
      EXPECT_TRUE(u["ValueType"].is_number_integer());
    }
  }
  // The counter ends one past the last Type, so it equals the size of the catalogue only if the
  // three groups together hold every kind.
  EXPECT_EQ(type, static_cast<int>(kinds.upgrades.Size()));

  const std::vector<std::string> skillKeys = {
      "Name",          "Description",   "Type",         "Level",        "MaxLevel",
      "StartDuration", "StartCooldown", "StartManaCost", "StartValue",  "DurationStep",
      "CooldownStep",  "ManaCostStep",  "ValueStep",    "Costs"};
  ASSERT_TRUE(j["equippedSkills"].is_array());
  ASSERT_EQ(j["equippedSkills"].size(), 1u);
  EXPECT_EQ(j["equippedSkills"][0], j["skills"]["fastRegeneration"]);  // a full copy
  for (const auto& item : j["skills"].items()) {
    const Json& s = item.value();
    EXPECT_EQ(Keys(s), skillKeys);
    EXPECT_TRUE(s["Type"].is_number_integer() && s["MaxLevel"].is_number_integer());
    // An assertion that ends the test, because the loop below goes through the elements and needs
    // an array.
    ASSERT_TRUE(s["Costs"].is_array());
    for (const Json& c : s["Costs"]) EXPECT_TRUE(c.is_number_integer());
  }
  for (const char* k : {"skillSlotsBought", "maxSkillSlots", "maxIncomeRows"})
    EXPECT_TRUE(j[k].is_number_integer()) << k;
  EXPECT_TRUE(j["money"].is_number() && j["ingots"].is_number());
  EXPECT_TRUE(j["isShadowsEnabled"].is_boolean() && j["isFirstTime"].is_boolean());
}

// Floats must be written with few digits and still give back the same bits. The first part looks
// at the text for known values, the second sends extreme and random values through a save and a
// load.
TEST_F(SaveSystemTest, FloatsAreWrittenShortAndReadBackExactly) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.SetMoney(0.1f);
  record.SaveGlobalData();
  const std::string text = Stored();
  // The comma is part of the search: 0.1f widened to a double prints as 0.10000000149011612, which
  // also begins with 0.1 but has no comma after it.
  EXPECT_NE(text.find("\"Step\":0.1,"), std::string::npos);
  EXPECT_NE(text.find("\"MaxValue\":0.6,"), std::string::npos);
  EXPECT_NE(text.find("\"money\":0.1,"), std::string::npos);

  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 bits(7);
  // The edges of the type: the largest, the smallest normal and the smallest subnormal float,
  // another subnormal (1e-40), and 16777217, which is 2^24 + 1 and already rounds to 16777216 when
  // it becomes a float.
  std::vector<float> values = {std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(), 1.4999988f, 16777217.0f,
                               3.4e38f, 1e-40f, 0.3f};
  for (int i = 0; i < 300; ++i) {
    // The mask clears the sign bit and the lowest exponent bit. The exponent can then never be all
    // ones, so no infinity or NaN comes out, and no value is negative.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()) & 0x7f7fffffu);
    values.push_back(f);
  }
  for (float f : values) {
    PlayerData out(ShippedKinds(), engine::Prefs(world));
    // The member is set directly, so the value reaches the save without passing through SetMoney.
    out.money = f;
    out.SaveGlobalData();
    PlayerData in(ShippedKinds(), engine::Prefs(world));
    in.LoadGlobalData();
    // Comparing the bits demands the very same float, subnormals included, and leaves no room for
    // a tolerance.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(in.money), std::bit_cast<std::uint32_t>(f)) << f;
  }
}

// Some keys are written but not read back: ingots, and the row limits. The stored numbers are
// changed to values of their own, so a load that did take them would show. The limits stay those
// of the shipped tables.
TEST_F(SaveSystemTest, FieldsThatAreNotLoadedKeepTheirValues) {
  StoreEdited([](Json& j) {
    j["ingots"] = 500;
    j["maxIncomeRows"] = 7;
    j["maxDamageRows"] = 9;
  });
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadGlobalData();
  EXPECT_EQ(record.Ingots(), 0);
  EXPECT_EQ(record.maxIncomeRows, ShippedRows(2));
  EXPECT_EQ(record.maxDamageRows, ShippedRows(0));
}

// A load takes names, steps, costs and limits from the stored record, not just levels, so editing
// the built-in catalogue does not change what an existing record holds. Values outside the known
// kinds are accepted here without the record being set aside.
TEST_F(SaveSystemTest, StoredCatalogueWinsOverTheBuiltInOne) {
  StoreEdited([](Json& j) {
    j["damageUpgrades"]["Damage"]["Step"] = 3;
    j["damageUpgrades"]["Damage"]["Name"] = "Might";
    j["skills"]["rapidFire"]["MaxLevel"] = 2;
    j["skills"]["rapidFire"]["Costs"] = {1, 2, 3};
    j["defenceUpgrades"]["Health"]["ValueType"] = 9;  // odd, not damaging
    j["skills"]["luckiness"]["Type"] = 7;
  });
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.LoadGlobalData();
  PlayerData::Upgrade& damage = record.GetUpgrade("Damage");
  damage.Level = 1;
  EXPECT_EQ(damage.Value(), 8);
  EXPECT_EQ(damage.Name, "Might");
  PlayerData::Skill& fire = record.skills->Get("rapidFire");
  // Three upgrades against a stored MaxLevel of 2: the third has no effect. Cost is then the entry
  // at index 2 of the stored {1, 2, 3}, which is 3.
  fire.UpgradeLevel();
  fire.UpgradeLevel();
  fire.UpgradeLevel();
  EXPECT_EQ(fire.Level, 2);
  EXPECT_EQ(fire.Cost(), 3);
  // A ValueType of 9 matches no known format, so the text falls back to question marks instead of
  // failing the load.
  EXPECT_EQ(record.GetUpgrade("Health").StringValue(), "???");
  // The skill is still found as luckiness although its Type is now 7, since entries of the skills
  // group are matched by key. Equipped skills are different: there an unknown Type drops the
  // entry.
  EXPECT_EQ(static_cast<int>(record.skills->Get("luckiness").Type), 7);
  EXPECT_EQ(SaveSystem::SaveSystem(engine::Prefs(world)).Load<PlayerData>(kGlobalKey, ShippedKinds()) != nullptr, true);
  EXPECT_FALSE(engine::Prefs(world).HasKey(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey)));
}

// A stored JSON null, with or without white space around it, counts as no record, just like a
// missing key. Load returns a null pointer, LoadGlobalData leaves the record as it was, and
// nothing is kept aside.
TEST_F(SaveSystemTest, NullOrNothingStoredIsNoRecord) {
  for (const char* text : {"null", " null\n"}) {
    Store(text);
    EXPECT_EQ(SaveSystem::SaveSystem(engine::Prefs(world)).Load<PlayerData>(kGlobalKey, ShippedKinds()), nullptr);
    PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.money = 4;
    record.LoadGlobalData();
    EXPECT_EQ(record.money, 4);
  }
  engine::Prefs(world).DeleteKey(kGlobalKey);
  EXPECT_EQ(SaveSystem::SaveSystem(engine::Prefs(world)).Load<PlayerData>(kGlobalKey, ShippedKinds()), nullptr);
  EXPECT_FALSE(engine::Prefs(world).HasKey(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey)));
}

// One kind of damage. The text is a function because it is called twice, once to store it and once
// after all cases to compare what was kept, so it must return the same string each time.
struct Damaged {
  const char* what;
  std::function<std::string()> text;
  const char* reason;  // part of the logged reason
};

// Unlike StoreEdited this touches no store: it edits the JSON of a fresh record and returns the
// text, which leaves the caller free to store it when its turn comes.
std::string Edited(const std::function<void(Json&)>& edit) {
  PlayerData fresh{ShippedKinds()};
  Json j = fresh.ToJson();
  edit(j);
  return j.dump();
}

// Loading must be all or nothing. A fault anywhere in the text, even in the last key, leaves the
// record's fields alone, moves the text to a key of its own and logs one warning that names the
// path of the fault.
TEST_F(SaveSystemTest, DamagedTextIsKeptAsideAndChangesNothing) {
  // The texts must all differ, since each case expects a new numbered key. Limits worth knowing:
  // shield has 6 costs, so level 5 is the last with a cost and 6 is refused; 1e39 is above the
  // largest float, about 3.4e38; 10000000000 does not fit a 32-bit int. The 100000 nested brackets
  // are well-formed JSON, so they are refused for being an array and not as a parse error.
  const Damaged cases[] = {
      {"not json", [] { return std::string("{\"money\": 5,"); }, "parse error"},
      {"empty", [] { return std::string(""); }, "parse error"},
      {"array", [] { return std::string("[1, 2]"); }, "expected an object"},
      {"number", [] { return std::string("42"); }, "expected an object"},
      {"no keys", [] { return std::string("{}"); }, "damageUpgrades: missing"},
      {"lacks a key", [] { return Edited([](Json& j) { j.erase("isFirstTime"); }); },
       "isFirstTime: missing"},
      {"lacks an upgrade group", [] { return Edited([](Json& j) { j.erase("incomeUpgrades"); }); },
       "incomeUpgrades: missing"},
      {"an upgrade of text",
       [] { return Edited([](Json& j) { j["incomeUpgrades"]["HoldingBonus"] = "max"; }); },
       "incomeUpgrades.HoldingBonus: expected an object"},
      {"text for money", [] { return Edited([](Json& j) { j["money"] = "lots"; }); }, "money"},
      {"bool for money", [] { return Edited([](Json& j) { j["money"] = true; }); }, "money"},
      {"float beyond range", [] { return Edited([](Json& j) { j["money"] = 1e39; }); }, "money"},
      {"fraction for a level",
       [] { return Edited([](Json& j) { j["damageUpgrades"]["Range"]["Level"] = 2.5; }); },
       "damageUpgrades.Range.Level"},
      {"bool for a flag count",
       [] { return Edited([](Json& j) { j["skillSlotsBought"] = true; }); }, "skillSlotsBought"},
      {"int beyond range",
       [] { return Edited([](Json& j) { j["maxSkillSlots"] = 10000000000LL; }); },
       "maxSkillSlots"},
      {"number for a flag", [] { return Edited([](Json& j) { j["is60FPS"] = 1; }); }, "is60FPS"},
      {"number for a name",
       [] { return Edited([](Json& j) { j["skills"]["shield"]["Name"] = 3; }); },
       "skills.shield.Name"},
      {"skill level beyond its costs",
       [] { return Edited([](Json& j) { j["skills"]["shield"]["Level"] = 6; }); },
       "skills.shield.Level"},
      {"negative skill level",
       [] { return Edited([](Json& j) { j["skills"]["luckiness"]["Level"] = -1; }); },
       "skills.luckiness.Level"},
      {"negative max level",
       [] { return Edited([](Json& j) { j["skills"]["rapidFire"]["MaxLevel"] = -1; }); },
       "skills.rapidFire.MaxLevel"},
      {"max level beyond its costs",
       [] { return Edited([](Json& j) { j["skills"]["rapidFire"]["MaxLevel"] = 6; }); },
       "skills.rapidFire.MaxLevel"},
      {"costs not an array",
       [] { return Edited([](Json& j) { j["skills"]["shield"]["Costs"] = 500; }); },
       "skills.shield.Costs"},
      {"cost not an integer",
       [] { return Edited([](Json& j) { j["skills"]["shield"]["Costs"][2] = "x"; }); },
       "skills.shield.Costs[2]"},
      {"equipped not an array",
       [] { return Edited([](Json& j) { j["equippedSkills"] = Json::object(); }); },
       "equippedSkills"},
      {"equipped entry not a skill",
       [] { return Edited([](Json& j) { j["equippedSkills"] = {1}; }); }, "equippedSkills[0]"},
      {"group not an object",
       [] { return Edited([](Json& j) { j["defenceUpgrades"] = Json::array(); }); },
       "defenceUpgrades"},
      {"deep nesting",
       [] { return std::string(100000, '[') + std::string(100000, ']'); }, "expected an object"},
  };
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text();
    // Counts from 1, in step with the numbers the store gives to damaged texts. Skipping a case or
    // storing one twice would shift all keys after it.
    ++kept;
    Store(text);
    // The record gets values that differ from a fresh one, so a partial load or a reset to
    // defaults would be noticed.
    PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.money = 9;
    record.GetUpgrade("Damage").Level = 4;
    // The address is remembered as well as the level: a failed load must not replace the upgrade
    // objects, or pointers that other code took earlier would dangle.
    const PlayerData::Upgrade* damage = &record.GetUpgrade("Damage");

    engine::LogCapture capture;
    record.LoadGlobalData();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    const std::string& log = capture.Lines()[0].text;

    EXPECT_EQ(record.money, 9);
    EXPECT_EQ(&record.GetUpgrade("Damage"), damage);
    EXPECT_EQ(damage->Level, 4);
    EXPECT_EQ(record.GetPriceForUpgrade("Damage"), 26);  // global mode all the same
    // Each damaged text under a key of its own: none overwrites one kept before.
    const std::string aside = SaveSystem::SaveSystem::UnreadableKey(kGlobalKey, kept);
    EXPECT_EQ(Stored(aside), text);
    EXPECT_NE(log.find("\"" + aside + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"globalUpgradesData\""), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;

    record.SaveGlobalData();  // the damaged text survives the next save
    EXPECT_EQ(Stored(aside), text);
    // The save just made has put a good record back under the global key, so the next load works
    // and gives level 4.
    PlayerData reread(ShippedKinds(), engine::Prefs(world));
    reread.LoadGlobalData();
    EXPECT_EQ(reread.GetUpgrade("Damage").Level, 4);
  }
  // Goes through all kept texts once more at the end, because the check inside the loop cannot see
  // a later case overwriting an earlier one.
  int index = 0;
  for (const auto& c : cases) EXPECT_EQ(Stored(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey, ++index)), c.text()) << c.what;
}

TEST_F(SaveSystemTest, TheSameDamageReadAgainIsKeptAndToldOnce) {
  // A play reads the record at its start and again at its end.
  Store("{\"money\": 5,");
  engine::LogCapture capture;
  // LoadSessionData reads the global entry here. Nothing is saved between the loads, so the same
  // damaged text is met three times, yet it takes one key and one warning.
  for (int load = 0; load < 3; ++load) {
    PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.LoadSessionData();
  }
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(Stored(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey)), "{\"money\": 5,");
  EXPECT_FALSE(engine::Prefs(world).HasKey(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey, 2)));
}

// Written by another tool: a blob or a number where the record's text belongs.
TEST_F(SaveSystemTest, AStoredValueThatIsNotTextIsKeptAsideAndToldOnce) {
  namespace fs = std::filesystem;
  // A directory of this test's own under the build tree, so it shares no database file with the
  // other SQLite test.
  const fs::path dir = fs::path(SPIREHOLD_BINARY_DIR) / "progression_blob_test";
  struct Case {
    const char* name;
    const char* sql;  // null: an integer in the memory store
    engine::KeyValueStore::EntryKind kept;
  };
  for (const Case c : {Case{"blob", "UPDATE prefs SET value = x'7B226D6F6E6579223A20357D' WHERE key = 'globalUpgradesData'",
                            engine::KeyValueStore::EntryKind::Other},
                       Case{"integer", "UPDATE prefs SET value = 1234 WHERE key = 'globalUpgradesData'",
                            engine::KeyValueStore::EntryKind::Integer},
                       Case{"memory integer", nullptr, engine::KeyValueStore::EntryKind::Integer}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.db").string();
    if (c.sql) {
      engine::SetPrefs(world, std::make_unique<engine::SqliteStore>(file));
      // Creates the row first, as the UPDATE statements change only a row that exists.
      Store("placeholder");
      // A memory store takes over while the raw connection edits the file. The SqliteStore opened
      // afterwards starts from the edited value and not from anything read before.
      engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
      engine::SetPrefs(world, std::make_unique<engine::SqliteStore>(file));
    } else {
      engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
      engine::Prefs(world).SetInt(kGlobalKey, 1234);
    }
    engine::LogCapture capture;
    // The first pass meets the odd value, starts fresh with money 0 and saves 7 over it. The
    // second reads that 7, and since the entry is sound by then it adds no second warning.
    for (int load = 0; load < 2; ++load) {
      PlayerData record(ShippedKinds(), engine::Prefs(world));
      record.LoadSessionData();
      EXPECT_EQ(record.Money(), load == 0 ? 0.f : 7.f) << "a fresh record, then the one saved over it";
      record.SetMoney(7.f);
      record.SaveGlobalData();
    }
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("globalUpgradesData.unreadable"), std::string::npos) << capture.Lines()[0].text;
    // The value is kept with its own type: a blob stays a blob and an integer an integer, neither
    // turned into text.
    EXPECT_EQ(engine::Prefs(world).KindOf(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey)), c.kept);
    EXPECT_EQ(Json::parse(Stored())["money"], 7);
  }
  // Takes the last SqliteStore out of use before its directory is deleted.
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  fs::remove_all(dir);
}

// Written by the game as it stood before its kinds became rows of data, after twelve plays of
// the autoplay player (levels, skills, equipped skills, money): loading and saving it again
// gives the same bytes, but for the ingots, which a load leaves behind with the play.
TEST_F(SaveSystemTest, ARecordOfEarlierBuildsLoadsAndSavesAsTheSameText) {
  // Read in binary mode, because the comparison is byte for byte and newline translation could
  // change the text.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "saved_record.json", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json expected = Json::parse(text);
  // Makes sure that parsing and dumping alone reproduce the file. Any difference found at the end
  // then comes from loading and saving the record.
  ASSERT_EQ(expected.dump(), text);
  // With stored ingots of 0 the replacement below would change nothing, and the test could not
  // tell whether a load leaves them behind.
  ASSERT_NE(expected["ingots"], 0.0);
  // Written as 0.0 because the library dumps a floating-point zero as "0.0" and an integer zero as
  // "0", and the final check compares text.
  expected["ingots"] = 0.0;
  // A kind added since the record was saved is written fresh after the ones it holds, and the
  // row limits, which a load leaves alone, are the tables'.
  const Json fresh = PlayerData(ShippedKinds()).ToJson();
  // A new key goes to the end of an ordered object, which is where the save is expected to write
  // an added kind. Assigning to an existing key, as for the limits below, keeps its place.
  for (const char* group : {"damageUpgrades", "defenceUpgrades", "incomeUpgrades", "skills"})
    for (const auto& [key, entry] : fresh[group].items())
      if (!expected[group].contains(key)) expected[group][key] = entry;
  for (const char* limit : {"maxDamageRows", "maxDefenceRows", "maxIncomeRows"}) expected[limit] = fresh[limit];
  Store(text);
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  EXPECT_EQ(loaded.GetUpgrade("Damage").Level, 8);
  EXPECT_EQ(loaded.equippedSkills.size(), 3u);
  loaded.SaveGlobalData();
  EXPECT_EQ(Stored(), expected.dump());
}

// A record saved before a kind of upgrade was added lacks its entry: the rest is the player's,
// the new kind starts at level 0, and the next save writes it in its place.
TEST_F(SaveSystemTest, ARecordWithoutAKindOfUpgradeLoadsWithThatKindNew) {
  PlayerData saved(ShippedKinds(), engine::Prefs(world));
  saved.GetUpgrade("HoldingBonus").Level = 6;
  saved.GetUpgrade("CoinsForWave").Level = 4;
  saved.SetMoney(7);
  const std::string full = saved.ToJson().dump();
  Json j = saved.ToJson();
  // HoldingBonus stands before HoldingBonusFrequency, so this leaves a gap inside the group and
  // not at its end.
  j["incomeUpgrades"].erase("HoldingBonus");
  Store(j.dump());
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  EXPECT_EQ(loaded.GetUpgrade("HoldingBonus").Level, 0);
  EXPECT_EQ(loaded.GetUpgrade("HoldingBonus").Step, 0.001f);
  EXPECT_EQ(loaded.GetUpgrade("CoinsForWave").Level, 4);
  EXPECT_EQ(loaded.Money(), 7);
  // With the lost level set again the record equals the saved one, so the final text must match
  // `full` exactly. That also proves the kind went back to its old place and not to the end.
  loaded.GetUpgrade("HoldingBonus").Level = 6;
  loaded.SaveGlobalData();
  EXPECT_EQ(Stored(), full);
}

TEST_F(SaveSystemTest, EquippedSkillsOfAKindTheGameLacksAreLeftOutWithOneWarning) {
  PlayerData saved(ShippedKinds(), engine::Prefs(world));
  saved.skills->Get("shield").UpgradeLevel();
  // Three slots and three stored entries, two of them of unknown kinds. If those two held slots,
  // all three would be taken and IsAllSlotsEquipped would be true.
  saved.skillSlotsBought = 3;
  saved.EquipSkill(saved.skills->Get("shield"));
  Json j = saved.ToJson();
  Json odd = j["equippedSkills"][0];
  odd["Type"] = 99;
  j["equippedSkills"].push_back(odd);
  odd["Type"] = -1;
  j["equippedSkills"].push_back(odd);
  Store(j.dump());
  engine::LogCapture capture;
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  ASSERT_EQ(loaded.equippedSkills.size(), 1u);
  EXPECT_EQ(loaded.equippedSkills[0]->Type, S::Shield);
  EXPECT_FALSE(loaded.IsAllSlotsEquipped()) << "the odd entries hold no slot";
  ASSERT_EQ(capture.Lines().size(), 1u);
  // Both unknown kinds are named in a single warning, in stored order.
  EXPECT_NE(capture.Lines()[0].text.find("99, -1"), std::string::npos) << capture.Lines()[0].text;
}

TEST_F(SaveSystemTest, SessionDataGoesUnderItsOwnKeyAndClearRemovesEverything) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.money = 3;
  record.SaveSessionData();
  EXPECT_EQ(Json::parse(Stored("sessionUpgradesData"))["money"], 3);
  EXPECT_FALSE(engine::Prefs(world).HasKey(kGlobalKey));
  // A key that belongs to no record, to show that Clear empties the whole store and not just the
  // saved records.
  engine::Prefs(world).SetInt("levelsPlayed", 4);
  SaveSystem::SaveSystem(engine::Prefs(world)).Clear();
  EXPECT_FALSE(engine::Prefs(world).HasKey("sessionUpgradesData"));
  EXPECT_FALSE(engine::Prefs(world).HasKey("levelsPlayed"));
}

TEST_F(SaveSystemTest, RecordSurvivesAReopenedSqliteStore) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(SPIREHOLD_BINARY_DIR) / "progression_sqlite_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();

  engine::SetPrefs(world, std::make_unique<engine::SqliteStore>(file));
  {
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.GetUpgrade("CriticalMultiplier").Level = 5;
    saved.skills->Get("rapidFire").UpgradeLevel();
    saved.EquipSkill(saved.skills->Get("rapidFire"));
    saved.SetMoney(1234.5f);
    saved.SaveGlobalData();
  }
  // A second store on the same file, so the values below must have reached the disk and not just
  // the memory of the first store.
  engine::SetPrefs(world, std::make_unique<engine::SqliteStore>(file));
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  EXPECT_EQ(loaded.GetUpgrade("CriticalMultiplier").StringValue(), "x3.13");
  EXPECT_EQ(loaded.skills->Get("rapidFire").Cost(), 100);
  EXPECT_TRUE(loaded.IsSkillEquipped(S::RapidFire));
  EXPECT_EQ(loaded.Money(), 1234.5f);

  engine::Prefs(world).SetString(kGlobalKey, "{broken");
  {
    // Catches the warning this load is bound to give; its wording is checked in the damage tests.
    engine::LogCapture quiet;
    PlayerData again(ShippedKinds(), engine::Prefs(world));
    again.LoadGlobalData();
    again.SaveGlobalData();
  }
  // Opened once more to show that the text kept aside was itself written to the file.
  engine::SetPrefs(world, std::make_unique<engine::SqliteStore>(file));
  EXPECT_EQ(Stored(SaveSystem::SaveSystem::UnreadableKey(kGlobalKey)), "{broken");
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  fs::remove_all(dir);
}

// The saved text is the same whatever separator the player's numbers show with.
TEST_F(SaveSystemTest, SavedTextDoesNotDependOnTheNumericLocale) {
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  record.SetMoney(2.5f);
  record.SaveGlobalData();
  const std::string plain = Stored();
  // A failed setlocale leaves the locale as it was, so the test can be skipped here with nothing
  // to restore. The German locale is used because it has a comma as its decimal separator.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  record.SaveGlobalData();
  const std::string localised = Stored();
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  // The locale belongs to the whole process, so it is set back before the checks and later tests
  // do not inherit it. It comes after the load, which must also read 2.5 while the comma is in
  // force.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(localised, plain);
  EXPECT_EQ(loaded.Money(), 2.5f);
  EXPECT_EQ(loaded.GetUpgrade("AttackSpeed").Step, 0.1f);
}

}  // namespace
// Currencies of a play can overflow with a hand-edited record (a kill worth 3e38 ingots); the
// saved record must still read back, with its coins.
TEST_F(SaveSystemTest, ARecordWithOverflowedCurrenciesStillLoads) {
  {
    PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.SetMoney(std::numeric_limits<float>::max());
    // Doubling the largest float gives infinity. JSON has no way to write that, and the library
    // would dump null, which is not a number a load could take as money.
    record.SetMoney(record.Money() * 2);
    record.SetIngots(std::numeric_limits<float>::infinity());
    record.GetUpgrade("Damage").Level = 7;
    record.SaveGlobalData();
  }
  engine::LogCapture capture;
  PlayerData loaded(ShippedKinds(), engine::Prefs(world));
  loaded.LoadGlobalData();
  // The message reads the first captured line only when the check fails, and there is one then, so
  // an empty capture is never indexed.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
  // The overflow comes back as the largest float: the amount is capped, and neither reset to 0 nor
  // a cause for refusing the record.
  EXPECT_EQ(loaded.Money(), std::numeric_limits<float>::max());
  EXPECT_EQ(loaded.GetUpgrade("Damage").Level, 7);
}

}  // namespace progression_test
