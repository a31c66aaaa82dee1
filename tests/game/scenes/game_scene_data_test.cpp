/*
 * Checks that the shipped game scene file loads, that damaged versions are refused with a message
 * naming file, field and expectation, and that the limits themselves are accepted. Unlike the
 * catalogue parsers, this one reports through its result: data is set on success, and error holds
 * the message otherwise. Most tests edit a parsed copy of the shipped file, turn it back into text
 * and parse that. Others edit the text directly to reach faults that a parsed value cannot hold,
 * or compare the file's field paths with the README.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scenes/game_scene_data.h"
#include "game/scenes/mob_templates.h"

namespace {

using Json = nlohmann::json;
const std::string kFile = SPIREHOLD_DATA_DIR "/game_scene.json";

// Parses the file with the plain JSON library and none of the game's checks, so the tests can
// build data the game would refuse. An unreadable file gives empty text, on which parse throws.
Json ShippedData() {
  std::ifstream in(kFile);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

TEST(GameSceneData, TheShippedFileIsValidAndShowsEveryKindAndABossEarly) {
  const auto result = Scenes::LoadGameSceneData(kFile);
  // Must be fatal, since data is dereferenced right after.
  ASSERT_TRUE(result.data) << result.error;
  const Scenes::GameSceneData& data = *result.data;
  EXPECT_EQ(data.session.biomes.size(), 3u);
  std::set<std::string> kinds;
  bool bossWave = false;
  const auto& waves = data.session.waves;
  // Looks at no more than the first ten waves, so a kind or a boss that first appears later does
  // not count. The size test keeps a shorter list in bounds.
  for (std::size_t i = 0; i < waves.size() && i < 10; ++i) {
    // The lookup is used without a null check because loading has already refused any group that
    // names a template not listed under mobs.
    for (const auto& group : waves[i].mobs) kinds.insert(data.FindMob(group.mob)->kind);
    bossWave = bossWave || waves[i].isBossWave;
  }
  // The set holds kinds and not template names, so two templates of one kind count once.
  EXPECT_EQ(kinds.size(), Scenes::MobKinds().size());
  EXPECT_TRUE(bossWave);
}

// One edit that breaks a rule, the path of the field it breaks, and a part of the expectation the
// message must state.
struct BadCase {
  const char* what;
  std::function<void(Json&)> damage;
  const char* field;
  const char* expected;
};

// Several cases rely on the shipped content. The message "from 0 to 9" means ten waves, and the
// wave at index 4 must be a boss wave for its missing boss to matter. Changing the file's waves or
// templates can therefore require changes here.
TEST(GameSceneData, BrokenInvariantsAreRefusedNamingFileFieldAndExpectation) {
  // A repeating index of 10 is the first one past ten waves, and -1 is the nearest one below, so
  // both sides of the range are tried.
  const BadCase cases[] = {
      {"wave without groups", [](Json& j) { j["session"]["waves"][1]["mobs"] = Json::array(); },
       "session.waves[1].mobs", "at least one group"},
      {"group of none", [](Json& j) { j["session"]["waves"][0]["mobs"][0]["count"] = 0; },
       "session.waves[0].mobs[0].count", "a count from 1 to 10000"},
      {"boss wave without boss", [](Json& j) { j["session"]["waves"][4].erase("boss"); },
       "session.waves[4].boss", "a boss template"},
      {"still wave", [](Json& j) { j["session"]["waves"][2]["waveSpeed"] = 0; },
       "session.waves[2].waveSpeed", "from 0.1 to 100"},
      {"repeating index past the end", [](Json& j) { j["session"]["repeatingStartIndex"] = 10; },
       "session.repeatingStartIndex", "a wave position from 0 to 9"},
      {"negative repeating index", [](Json& j) { j["session"]["repeatingStartIndex"] = -1; },
       "session.repeatingStartIndex", "a wave position"},
      {"no biome", [](Json& j) { j["session"]["biomes"] = Json::array(); }, "session.biomes", "at least one biome"},
      {"steps out of order", [](Json& j) { j["session"]["waveMultiplications"][2]["startWaveIndex"] = 3; },
       "session.waveMultiplications[2].startWaveIndex", "ascending order"},
      {"unknown kind", [](Json& j) { j["mobs"]["grunt"]["kind"] = "flying"; }, "mobs.grunt.kind", "one of"},
      {"unknown template", [](Json& j) { j["session"]["waves"][0]["mobs"][0]["mob"] = "dragon"; },
       "session.waves[0].mobs[0].mob", "a template under \"mobs\""},
      {"no health", [](Json& j) { j["mobs"]["archer"]["maxHealth"] = 0; }, "mobs.archer.maxHealth", "above 0"},
      {"negative reward", [](Json& j) { j["mobs"]["bomber"]["coinReward"] = -1; }, "mobs.bomber.coinReward",
       "from 0 to 1000000"},
      {"missing field", [](Json& j) { j["mobs"]["ogre"].erase("speed"); }, "mobs.ogre.speed", "the field is missing"},
      {"wrong type", [](Json& j) { j["session"]["waves"][3]["waveSpeed"] = "fast"; }, "session.waves[3].waveSpeed",
       "a number"},
      {"fractional count", [](Json& j) { j["session"]["waves"][0]["mobs"][0]["count"] = 2.5; },
       "session.waves[0].mobs[0].count", "a whole number"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Json data = ShippedData();
    c.damage(data);
    // Goes through text again, so the parser sees what it would read from a file.
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.rfind("game_scene.json: ", 0), 0u) << result.error;
    // The field path must be followed directly by ": expected ", so a message that names the field
    // only in passing does not count.
    EXPECT_NE(result.error.find(std::string(c.field) + ": expected "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
  }
}

// Values that load as numbers yet make a play that never ends, or sums that overflow, and
// sections of the wrong type that would otherwise be read as all defaults.
TEST(GameSceneData, ValuesOutsideTheirRangeAndSectionsOfTheWrongTypeAreRefused) {
  // The cases below share this one step, the fourth, so the shipped file must keep at least four.
  auto step = [](Json& j) -> Json& { return j["session"]["waveMultiplications"][3]; };
  // Two different refusals meet at the edge of a float. A radius of 1e38 fits in a float and fails
  // the range of 1 to 1000, while -1e39 does not fit and must be refused as a number before any
  // range applies.
  const BadCase cases[] = {
      {"frozen mobs", [&](Json& j) { step(j)["speed"] = 0; }, "session.waveMultiplications[3].speed", "from 0.1"},
      {"no health", [&](Json& j) { step(j)["health"] = 0; }, "session.waveMultiplications[3].health", "above 0"},
      {"negative damage", [&](Json& j) { step(j)["damage"] = -2; }, "session.waveMultiplications[3].damage", "above 0"},
      {"no spawning", [&](Json& j) { step(j)["waveSpeed"] = -1; }, "session.waveMultiplications[3].waveSpeed", "from 0.1"},
      {"shrinking health", [&](Json& j) { step(j)["healthPerWave"] = -0.5; },
       "session.waveMultiplications[3].healthPerWave", "from 0"},
      {"step of text", [](Json& j) { j["session"]["waveMultiplications"][1] = "x"; }, "session.waveMultiplications[1]",
       "an object"},
      {"step of null", [](Json& j) { j["session"]["waveMultiplications"][1] = nullptr; },
       "session.waveMultiplications[1]", "an object"},
      {"step of true", [](Json& j) { j["session"]["waveMultiplications"][1] = true; }, "session.waveMultiplications[1]",
       "an object"},
      {"tower of text", [](Json& j) { j["tower"] = "x"; }, "tower", "an object"},
      {"arrow of true", [](Json& j) { j["arrow"] = true; }, "arrow", "an object"},
      {"camera of a list", [](Json& j) { j["camera"] = Json::array({1, 2}); }, "camera", "an object"},
      {"crawling mob", [](Json& j) { j["mobs"]["grunt"]["speed"] = 1e-30; }, "mobs.grunt.speed", "from 0.1 to 100"},
      {"mob that never strikes", [](Json& j) { j["mobs"]["grunt"]["attackSpeed"] = 1e-9; }, "mobs.grunt.attackSpeed",
       "from 0.01"},
      {"endless walk in", [](Json& j) { j["session"]["spawningRadius"] = 1e38; }, "session.spawningRadius",
       "from 1 to 1000"},
      // The largest floats are read as floats, as in every other file, and then held to the range.
      {"largest float", [](Json& j) { j["session"]["spawningRadius"] = 3.4028e38; }, "session.spawningRadius",
       "from 1 to 1000"},
      {"beyond a float", [](Json& j) { j["session"]["spawningRadius"] = -1e39; }, "session.spawningRadius",
       "a number within the range of a float"},
      {"coins beyond counting", [](Json& j) { j["mobs"]["ogre"]["coinReward"] = 1e38; }, "mobs.ogre.coinReward",
       "to 1000000"},
      {"a crowd past memory", [](Json& j) { j["session"]["waves"][0]["mobs"][0]["count"] = 2000000000; },
       "session.waves[0].mobs[0].count", "from 1 to 10000"},
      {"colour past white", [](Json& j) { j["mobs"]["grunt"]["color"][1] = 2; }, "mobs.grunt.color[1]", "from 0 to 1"},
      {"ground far away", [](Json& j) { j["session"]["biomes"][0]["zeroPoint"][0] = 1e30; },
       "session.biomes[0].zeroPoint[0]", "from -100000 to 100000"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Json data = ShippedData();
    c.damage(data);
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    EXPECT_FALSE(result.data);
    // File name, field and "expected" are searched for as one piece, so nothing may stand between
    // them.
    EXPECT_NE(result.error.find(std::string("game_scene.json: ") + c.field + ": expected "), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
  }
}

// The counterpart of the refusals above: both ends of a range belong to it, so a comparison
// changed from "less than" to "less or equal" fails here.
TEST(GameSceneData, TheEndsOfEachRangeAreAccepted) {
  // The decimal limits matter most. As a float, 0.01 is about 0.0099999998, slightly less than the
  // double 0.01, so comparing the one with the other would refuse the limit itself.
  const std::function<void(Json&)> edits[] = {
      [](Json& j) { j["mobs"]["grunt"]["speed"] = 0.1, j["mobs"]["archer"]["speed"] = 100; },
      [](Json& j) { j["mobs"]["grunt"]["attackSpeed"] = 0.01, j["mobs"]["grunt"]["coinReward"] = 0; },
      [](Json& j) { j["session"]["spawningRadius"] = 1000; },
      [](Json& j) { j["session"]["waveMultiplications"][3]["speed"] = 0.1; },
      [](Json& j) { j["session"]["waveMultiplications"][3]["healthPerWave"] = 0; },
      [](Json& j) { j["session"]["waves"][0]["mobs"][0]["count"] = 10000; },
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    Json data = ShippedData();
    edits[i](data);
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    // The edits have no names, so the index tells which one was refused.
    EXPECT_TRUE(result.data) << i << ": " << result.error;
  }
}

// Each field of the shipped file is listed, with its range, in data/README.md: by its path, with
// `*` for a mob's name and `[]` for any entry of a list.
TEST(GameSceneData, EveryFieldOfTheShippedFileIsDocumented) {
  std::ifstream in(SPIREHOLD_DATA_DIR "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // A std::function, because the lambda has to call itself by name. The path grows on the way
  // down, for example from session to session.waves, then session.waves[] and
  // session.waves[].waveSpeed.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& path) {
    // Only a list whose first entry is an object is entered. A list of numbers, such as a colour,
    // or an empty list counts as one field and is looked up under its own path.
    if (j.is_array() && !j.empty() && j[0].is_object()) {
      for (const Json& e : j) walk(e, path + "[]");
    } else if (j.is_object()) {
      // The star stands in only for keys directly under the top-level mobs, giving paths such as
      // mobs.*.speed. The groups of a wave have the path session.waves[].mobs, which is not equal
      // to it, and keep their own keys.
      for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), (path.empty() ? "" : path + ".") + (path == "mobs" ? "*" : it.key()));
    } else {
      // The backquotes make the match exact: a path that is merely the beginning of a longer
      // documented one is not found.
      EXPECT_NE(readme.find("`" + path + "`"), std::string::npos) << path;
    }
  };
  walk(ShippedData(), "");
}

TEST(GameSceneData, MissingOrMalformedFilesAreNamed) {
  const auto missing = Scenes::LoadGameSceneData("/nonexistent/game_scene.json");
  EXPECT_FALSE(missing.data);
  EXPECT_NE(missing.error.find("/nonexistent/game_scene.json"), std::string::npos);

  // The text ends inside the mobs object, so the message is expected to name mobs as the place
  // where reading stopped.
  const auto malformed = Scenes::ParseGameSceneData("{\"mobs\": {", "broken.json");
  EXPECT_FALSE(malformed.data);
  EXPECT_EQ(malformed.error.rfind("broken.json: mobs: not valid JSON", 0), 0u) << malformed.error;
}

TEST(GameSceneData, TextThatDoesNotParseNamesTheFieldWhereItBroke) {
  // Edits of the shipped text: each is a message, never an exception.
  struct Case {
    const char* what;
    std::string from, to;
    // The path of the value being read when parsing failed, which the message must give even
    // though no document came out of it.
    const char* field;
  };
  // The library writes object keys in alphabetical order and without spaces, which is why the
  // search strings have none and why the first match is predictable: "speed" is met in arrow
  // before it is met in mobs.
  const std::string shipped = ShippedData().dump();
  // 1e400 is beyond the largest double, about 1.8e308, and the byte ff cannot occur in UTF-8. In
  // the last case one entry and a comma have been read, so the break is at entry 1.
  const Case cases[] = {
      {"number beyond a double", "\"rangeRadius\":", "\"rangeRadius\":1e400,\"x\":", "tower.rangeRadius"},
      {"negative number beyond a double", "\"speed\":", "\"speed\":-1e400,\"x\":", "arrow.speed"},
      {"integer beyond 64 bits", "\"repeatingStartIndex\":", "\"repeatingStartIndex\":99999999999999999999999,\"x\":",
       "session.repeatingStartIndex"},
      {"bad byte in a name", "\"kind\":\"melee\"", "\"kind\":\"mel\xff\"", "mobs.grunt.kind"},
      {"cut short in an array", "", "{\"session\":{\"waves\":[{\"mobs\":[1,", "session.waves[0].mobs[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty search string means that the replacement is the whole text and nothing is taken
    // from the shipped file.
    std::string text = c.from.empty() ? c.to : shipped;
    if (!c.from.empty()) {
      const std::size_t at = text.find(c.from);
      // Fails if the shipped file no longer has this text; otherwise the case would go on to parse
      // undamaged data.
      ASSERT_NE(at, std::string::npos);
      // Only the first match is replaced. The extra "x" key takes over the old value, so a speed
      // of 5 becomes "speed":-1e400,"x":5 and the number is the only thing wrong.
      text.replace(at, c.from.size(), c.to);
    }
    const auto result = Scenes::ParseGameSceneData(text, "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.rfind(std::string("game_scene.json: ") + c.field + ": ", 0), 0u) << result.error;
  }
}

// A count must fit 32 bits before its range of 1 to 10000 is looked at, so these get a different
// message from the 2000000000 tried above, which does fit.
TEST(GameSceneData, WholeNumbersBeyondTheirRangeAreRefusedNotWrapped) {
  // 2^64 - 1 read as a signed integer would be -1.
  for (const char* count : {"18446744073709551615", "9223372036854775808", "2147483648"}) {
    SCOPED_TRACE(count);
    Json data = ShippedData();
    // Parsed from text so that the library keeps the number as an unsigned 64-bit integer and
    // writes the same digits back out.
    data["session"]["waves"][0]["mobs"][0]["count"] = Json::parse(count);
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_NE(result.error.find("session.waves[0].mobs[0].count: expected a 32-bit whole number"), std::string::npos)
        << result.error;
  }
}

}  // namespace
