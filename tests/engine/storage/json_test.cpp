/*
 * Checks the JSON layer: how floats are written and read back, how the typed reader reports
 * mismatches, and how file errors are named. The float tests share one helper that goes through
 * text and back, so they cover writer and reader together. Reader errors carry the path of the
 * field, built up from the name given to the root reader.
 */
#include "engine/storage/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <string>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/services/random.h"
#include "engine/storage/temp_dir.h"

namespace {

using engine::FloatJson;
using engine::Json;
using engine::JsonError;
using engine::JsonReader;

// Goes through real text: v is dumped, the dump is parsed again and the field is read as a float.
// When text is given it receives the whole document, so a caller can check the spelling too.
float RoundTrip(float v, std::string* text = nullptr) {
  Json j;
  j["v"] = FloatJson(v);
  const std::string dumped = j.dump();
  if (text) *text = dumped;
  const Json back = engine::ParseJson(dumped, "test");
  return JsonReader(back).Float("v");
}

TEST(FloatJson, AwkwardFloatsReadBackExactlyInTheShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are the shortest that still read back to the same float, so 1.17549435e-38f, the
  // smallest normal float, loses a digit. Whole values keep ".0", and negative zero keeps its
  // sign.
  const Case cases[] = {
      {0.1f, R"({"v":0.1})"},
      {1.55f, R"({"v":1.55})"},
      {312.5f, R"({"v":312.5})"},
      {3.4028235e38f, R"({"v":3.4028235e+38})"},
      {1e-45f, R"({"v":1e-45})"},
      {-0.f, R"({"v":-0.0})"},
      {100.f, R"({"v":100.0})"},
      {1.f / 3.f, R"({"v":0.33333334})"},
      {1.17549435e-38f, R"({"v":1.1754944e-38})"},
      {16777216.f, R"({"v":16777216.0})"},
  };
  for (const Case& c : cases) {
    std::string text;
    const float back = RoundTrip(c.value, &text);
    // Compares bits because 0.f == -0.f holds, so a lost sign would pass a plain comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(FloatJson, EveryKindOfFiniteFloatRoundTrips) {
  engine::Random r(5);
  int checked = 0;
  while (checked < 200000) {
    // Reinterpreting 32 random bits reaches subnormals, huge values and both signs, which draws
    // from a numeric range would hardly hit. NaN and infinity are skipped and do not count towards
    // the 200000.
    const auto bits = static_cast<std::uint32_t>(r.Next());
    const float v = std::bit_cast<float>(bits);
    if (!std::isfinite(v)) continue;
    ++checked;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(RoundTrip(v)), bits) << v;
  }
}

TEST(FloatJson, TextDoesNotDependOnTheNumericLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the string setlocale returns may be overwritten by the next call to it.
  const std::string saved = previous ? previous : "C";
  // German writes a decimal comma, so formatting that followed the locale would give 0,1, which is
  // not valid JSON for a number.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  std::string text;
  const float back = RoundTrip(0.1f, &text);
  // The locale belongs to the whole process, so it is put back before the checks.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, R"({"v":0.1})");
  EXPECT_EQ(back, 0.1f);
}

TEST(FloatJson, NaNBecomesNullWhichTheReaderRejects) {
  Json j;
  j["v"] = FloatJson(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(j.dump(), R"({"v":null})");
  EXPECT_THROW(JsonReader(j).Float("v"), JsonError);
}

// A value that overflowed stays a number the reader takes: the largest float of its sign.
TEST(FloatJson, InfinitiesSaturateAndReadBack) {
  for (float sign : {1.f, -1.f}) {
    Json j;
    j["v"] = FloatJson(sign * std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonReader(j).Float("v"), sign * std::numeric_limits<float>::max());
  }
}

TEST(Json, KeysKeepTheirDeclarationOrder) {
  Json j;
  j["money"] = 5;
  j["Level"] = 2;
  j["additional"] = FloatJson(0.5f);
  // Sorted keys would come out as Level, additional, money.
  EXPECT_EQ(j.dump(), R"({"money":5,"Level":2,"additional":0.5})");
}

TEST(JsonReader, ReadsWellTypedValues) {
  const Json j = engine::ParseJson(
      R"({"f": 2, "g": 0.25, "i": -7, "big": 9000000000, "b": true, "s": "x", "a": [1, 2], "o": {"k": 1}})", "t");
  const JsonReader r(j, "rec");
  EXPECT_EQ(r.Float("f"), 2.f);
  EXPECT_EQ(r.Float("g"), 0.25f);
  EXPECT_EQ(r.Int("i"), -7);
  EXPECT_EQ(r.Int64("big"), 9000000000LL);
  EXPECT_TRUE(r.Bool("b"));
  EXPECT_EQ(r.String("s"), "x");
  ASSERT_EQ(r.Array("a").size(), 2u);
  EXPECT_EQ(r.Array("a")[1].AsInt(), 2);
  EXPECT_EQ(r.At("o").Int("k"), 1);
  EXPECT_TRUE(r.Has("o"));
  EXPECT_FALSE(r.Has("z"));
  // Reading a field a second time gives the same value: reads do not use fields up, and their
  // order is free.
  EXPECT_EQ(r.Float("f"), 2.f);
}

TEST(JsonReader, MismatchesNameTheFieldAndWhatWasExpected) {
  const Json j = engine::ParseJson(
      R"({"s": "x", "f": 3.5, "big": 3000000000, "huge": 1e39, "list": [{"Level": "2"}], "n": null})", "t");
  const JsonReader r(j, "globalUpgradesData");
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  // The reads are wrapped in lambdas so that they throw inside the try below. 3000000000 is above
  // the int maximum of 2147483647, and 1e39 is above the largest float, about 3.4e38. Nested
  // readers extend the path by ".name" or "[index]".
  const Case cases[] = {
      {[&] { r.Float("s"); }, "globalUpgradesData.s: expected a number, found a string"},
      {[&] { r.Int("f"); }, "globalUpgradesData.f: expected a whole number, found the number 3.5"},
      {[&] { r.Int("big"); },
       "globalUpgradesData.big: expected a 32-bit whole number, found the integer 3000000000"},
      {[&] { r.Float("huge"); }, "globalUpgradesData.huge: expected a number within the range of a float, found the number 1e+39"},
      {[&] { r.Array("list")[0].Int("Level"); }, "globalUpgradesData.list[0].Level: expected a whole number, found a string"},
      {[&] { r.Bool("n"); }, "globalUpgradesData.n: expected a boolean (true or false), found null"},
      {[&] { r.String("missing"); }, "globalUpgradesData.missing: missing"},
      {[&] { r.At("s").Int("k"); }, "globalUpgradesData.s: expected an object, found a string"},
      {[&] { r.Array("s"); }, "globalUpgradesData.s: expected an array, found a string"},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error, expected: " << c.message;
    } catch (const JsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(JsonFiles, MalformedOrMissingFilesAreNamed) {
  testing_support::TempDir dir;
  const std::string bad = dir.File("waves.json");
  { std::ofstream(bad) << "{\"waves\": [1, 2,"; }
  // The text stops after the comma behind waves[1], so the parser is waiting for waves[2]. Calling
  // rfind with position 0 tests for a prefix, which leaves the parser's own wording after it open.
  try {
    engine::LoadJsonFile(bad);
    FAIL();
  } catch (const JsonError& e) {
    // The field where the text broke is named.
    EXPECT_EQ(std::string(e.what()).rfind(bad + ": waves[2]: not valid JSON: ", 0), 0u) << e.what();
  }
  try {
    engine::LoadJsonFile(dir.File("absent.json"));
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()), dir.File("absent.json") + ": cannot be read");
  }
  const std::string good = dir.File("ok.json");
  { std::ofstream(good) << R"({"radius": 12.5})"; }
  // The loaded document is a temporary that lives to the end of this statement, long enough for
  // the reader.
  EXPECT_EQ(JsonReader(engine::LoadJsonFile(good)).Float("radius"), 12.5f);
}

}  // namespace
