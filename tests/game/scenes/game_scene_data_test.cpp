#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scenes/game_scene_data.h"

namespace {

using Json = nlohmann::json;
const std::string kFile = SPIREHOLD_DATA_DIR "/game_scene.json";

Json ShippedData() {
  std::ifstream in(kFile);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

TEST(GameSceneData, TheShippedFileIsValidAndShowsEveryKindAndABossEarly) {
  const auto result = Scenes::LoadGameSceneData(kFile);
  ASSERT_TRUE(result.data) << result.error;
  const Scenes::GameSceneData& data = *result.data;
  EXPECT_EQ(data.session.biomes.size(), 3u);
  bool kinds[3] = {false, false, false};
  bool bossWave = false;
  const auto& waves = data.session.waves;
  for (std::size_t i = 0; i < waves.size() && i < 10; ++i) {
    for (const auto& group : waves[i].mobs) kinds[static_cast<int>(data.FindMob(group.mob)->kind)] = true;
    bossWave = bossWave || waves[i].isBossWave;
  }
  EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]);
  EXPECT_TRUE(bossWave);
}

struct BadCase {
  const char* what;
  std::function<void(Json&)> damage;
  const char* field;
  const char* expected;
};

TEST(GameSceneData, BrokenInvariantsAreRefusedNamingFileFieldAndExpectation) {
  const BadCase cases[] = {
      {"wave without groups", [](Json& j) { j["session"]["waves"][1]["mobs"] = Json::array(); },
       "session.waves[1].mobs", "at least one group"},
      {"group of none", [](Json& j) { j["session"]["waves"][0]["mobs"][0]["count"] = 0; },
       "session.waves[0].mobs[0].count", "a count of at least 1"},
      {"boss wave without boss", [](Json& j) { j["session"]["waves"][4].erase("boss"); },
       "session.waves[4].boss", "a boss template"},
      {"still wave", [](Json& j) { j["session"]["waves"][2]["waveSpeed"] = 0; },
       "session.waves[2].waveSpeed", "above 0"},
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
       "at least 0"},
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
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.rfind("game_scene.json: ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(std::string(c.field) + ": expected "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
  }
}

TEST(GameSceneData, MissingOrMalformedFilesAreNamed) {
  const auto missing = Scenes::LoadGameSceneData("/nonexistent/game_scene.json");
  EXPECT_FALSE(missing.data);
  EXPECT_NE(missing.error.find("/nonexistent/game_scene.json"), std::string::npos);

  const auto malformed = Scenes::ParseGameSceneData("{\"mobs\": {", "broken.json");
  EXPECT_FALSE(malformed.data);
  EXPECT_EQ(malformed.error.rfind("broken.json: mobs: not valid JSON", 0), 0u) << malformed.error;
}

TEST(GameSceneData, TextThatDoesNotParseNamesTheFieldWhereItBroke) {
  // Edits of the shipped text: each is a message, never an exception.
  struct Case {
    const char* what;
    std::string from, to;
    const char* field;
  };
  const std::string shipped = ShippedData().dump();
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
    std::string text = c.from.empty() ? c.to : shipped;
    if (!c.from.empty()) {
      const std::size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, c.from.size(), c.to);
    }
    const auto result = Scenes::ParseGameSceneData(text, "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.rfind(std::string("game_scene.json: ") + c.field + ": ", 0), 0u) << result.error;
  }
}

TEST(GameSceneData, WholeNumbersBeyondTheirRangeAreRefusedNotWrapped) {
  // 2^64 - 1 read as a signed integer would be -1.
  for (const char* count : {"18446744073709551615", "9223372036854775808", "2147483648"}) {
    SCOPED_TRACE(count);
    Json data = ShippedData();
    data["session"]["waves"][0]["mobs"][0]["count"] = Json::parse(count);
    const auto result = Scenes::ParseGameSceneData(data.dump(), "game_scene.json");
    EXPECT_FALSE(result.data);
    EXPECT_NE(result.error.find("session.waves[0].mobs[0].count: expected a 32-bit whole number"), std::string::npos)
        << result.error;
  }
}

}  // namespace
