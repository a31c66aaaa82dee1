/*
 * Checks the number texts the game shows: fixed patterns, short forms with a suffix, shortest
 * round-trip text and patterns with numbered arguments, plus rounding to int. Most tests are
 * tables of an input and its exact expected text, so a new case is a new row. Two rounding rules
 * live side by side and must not be mixed: Custom rounds ties away from zero, while RoundToInt
 * rounds them to even, so 2.5 gives "3" in one and 2 in the other.
 */
#include "game/progression/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct CustomCase {
  // The value is a float, so 9.995 is really stored slightly below that. Rounded to seven digits
  // it is 9.995000, a tie, which then goes up to 10.00.
  float value;
  const char* pattern;
  const char* expected;
};

TEST(NumberFormat, CustomFormatsRoundHalfAwayFromZeroOnSevenDigits) {
  const CustomCase cases[] = {
      {1.54999995f, "0.0", "1.6"},   // seven steps of 0.15 on 0.5: a tie at seven digits
      {1.85f, "0.0", "1.9"},
      {2.05f, "0.0", "2.1"},
      {1.5499f, "0.0", "1.5"},
      {3.125f, "0.00", "3.13"},      // exact binary tie: away from zero, unlike printf
      {312.5f, "0", "313"},
      {2.5f, "0", "3"},
      {-2.5f, "0", "-3"},
      {0.5f, "0", "1"},
      {7.5f, "0", "8"},
      {1.9999999f, "0.0", "2.0"},
      {9.995f, "0.00", "10.00"},     // carry into a new integer digit
      {0.0f, "0.00", "0.00"},
      {-0.0f, "0", "0"},
      {-0.04f, "0.0", "0.0"},        // shows as zero: no sign
      {-1.25f, "0.0", "-1.3"},
      {1e-10f, "0.00", "0.00"},
      {0.006f, "0.00", "0.01"},
      {60.0f, "0.0", "60.0"},
      {13.0f, "0.00", "13.00"},
      {7.0f, "000", "007"},
      {1234.0f, "000", "1234"},
      {12345679.0f, "0", "12345679"},  // digits past the seventh come from the exact value
      {16777216.0f, "0", "16777216"},
      {123456.79f, "0.00", "123456.79"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::Custom(c.value, c.pattern), c.expected) << c.value << " as " << c.pattern;
}

TEST(NumberFormat, WholeNumbersFormatExactly) {
  EXPECT_EQ(NumberFormat::Custom(std::int64_t{7}, "000"), "007");
  EXPECT_EQ(NumberFormat::Custom(std::int64_t{1234}, "000"), "1234");
  EXPECT_EQ(NumberFormat::Custom(std::int64_t{-5}, "0.0"), "-5.0");
  // The smallest 64-bit value has no positive counterpart in its type, so the sign cannot be split
  // off by plain negation.
  EXPECT_EQ(NumberFormat::Custom(std::numeric_limits<std::int64_t>::min(), "0"),
            "-9223372036854775808");
}

// The suffix is chosen after rounding: 999499 gives 999K, but 999500 rounds to 1000K and so
// becomes 1.00M. In the same way 9.996M gains a digit before the point and drops one after it,
// giving 10.0M.
TEST(NumberFormat, LongNumbersAbbreviateToThreeSignificantDigits) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {9999.0, "9999"},       {10000.0, "10.0K"},    {12345.0, "12.3K"},   {108910.0, "109K"},
      {999499.0, "999K"},     {999500.0, "1.00M"},   {4561234.0, "4.56M"}, {9996000.0, "10.0M"},
      {99960000.0, "100M"},   {1.2e9, "1.20B"},      {3e12, "3.00T"},      {-12345.0, "-12.3K"},
      {-5.0, "-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::Abbreviated(c.value), c.expected) << c.value;
  // The pattern applies below the threshold for short forms; from there on it is ignored, as
  // 123456 shows. The third argument moves that threshold, so 654321 stays whole under 1e6.
  EXPECT_EQ(NumberFormat::Abbreviated(56.25, "0.0"), "56.3");
  EXPECT_EQ(NumberFormat::Abbreviated(123456.0, "0.0"), "123K");
  EXPECT_EQ(NumberFormat::Abbreviated(654321.0, "0", 1e6), "654321");
  EXPECT_EQ(NumberFormat::Abbreviated(1234567.0, "0", 1e6), "1.23M");
}

// The text has to read back as the same float, not the same double, so 0.1f gives 0.1 and not the
// longer digits of its stored value.
TEST(NumberFormat, GeneralIsTheShortestTextThatReadsBack) {
  const std::pair<float, const char*> cases[] = {
      {100.0f, "100"},  {12.5f, "12.5"}, {0.1f, "0.1"},       {-3.25f, "-3.25"},
      {0.0f, "0"},      {1e20f, "1E+20"}, {1e-7f, "1E-07"},   {0.0001f, "0.0001"},
      {16777216.0f, "16777216"}, {1.5e-6f, "1.5E-06"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(NumberFormat::General(value), expected);
}

TEST(NumberFormat, CompositePatternsFillTheirArguments) {
  EXPECT_EQ(NumberFormat::Format("{0:0.00}%", {50.0f}), "50.00%");
  EXPECT_EQ(NumberFormat::Format("x{0:0.00}", {1.25f}), "x1.25");
  EXPECT_EQ(NumberFormat::Format("{0:0.0}s", {0.5f}), "0.5s");
  EXPECT_EQ(NumberFormat::Format("{0:000}_wave", {7}), "007_wave");
  EXPECT_EQ(NumberFormat::Format("{0}/{1}", {-6, 12.5f}), "-6/12.5");
  // A string literal converts to bool more readily than to std::string, so the argument type must
  // take const char* itself or this would print True.
  EXPECT_EQ(NumberFormat::Format("{0} {1}/{2}", {"Rapid Fire", 2, 5}), "Rapid Fire 2/5");
  EXPECT_EQ(NumberFormat::Format("Is {0} equipped: {1}", {std::string("Shield"), false}),
            "Is Shield equipped: False");
  EXPECT_EQ(NumberFormat::Format("{1}{0}{1}", {true, "|"}), "|True|");
  // Doubled braces stand for one literal brace, so the outer pairs become { and } around the
  // filled {0}.
  EXPECT_EQ(NumberFormat::Format("{{{0}}}", {3}), "{3}");
}

TEST(NumberFormat, MalformedPatternsAreRejected) {
  // One argument is passed, so {1} is out of range. A pattern needs digits on both sides of its
  // point, which rules out 0. and .0 alike.
  const char* patterns[] = {"{1}", "{0", "}", "{x}", "{0:#.#}", "{0:0.}", "{0:.0}", "{}"};
  for (const char* p : patterns)
    EXPECT_THROW(NumberFormat::Format(p, {1.0f}), std::invalid_argument) << p;
  EXPECT_THROW(NumberFormat::Format("{0:0}", {"text"}), std::invalid_argument);
}

// 0.49999997f catches rounding done by adding 0.5, since that float sum becomes 1. Values beyond
// int stop at its limits and NaN gives 0, where a plain cast would be undefined.
TEST(NumberFormat, RoundToIntIsNearestWithTiesToEven) {
  const std::pair<float, int> cases[] = {
      {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.49999997f, 0}, {10.6f, 11},
      {1e10f, std::numeric_limits<int>::max()}, {-1e10f, std::numeric_limits<int>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(NumberFormat::RoundToInt(value), expected);
}

TEST(NumberFormat, DecimalSeparatorFollowsTheNumericLocale) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  const std::string fixed = NumberFormat::Custom(1234.5f, "0.00");
  const std::string general = NumberFormat::General(12.5f);
  // The locale belongs to the whole process, so it is set back before the checks and the tests
  // that follow. The last check shows that the separator is read at each call and not kept.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(fixed, "1234,50");  // no digit grouping
  EXPECT_EQ(general, "12,5");
  EXPECT_EQ(NumberFormat::Custom(1.5f, "0.0"), "1.5");
}

}  // namespace
