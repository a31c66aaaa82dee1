// The fallback float conversions of the web build against the native library's, which is
// what makes a play's saved numbers and displayed text the same on both targets.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math/float_chars.h"

namespace {

// Text as the standard library writes it, the reference for the other helper. The format pack is
// empty for the shortest form, one chars_format, or a format with a precision, so one template
// reaches each overload.
template <class T, class... Format>
std::string Native(T v, Format... f) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, f...);
  return std::string(buf, r.ptr);
}

// The same call on the fallback, with the same arguments, so any difference in text comes from the
// conversion itself. A failed conversion is reported here but does not stop the test.
template <class T, class... Format>
std::string Fallback(T v, Format... f) {
  // Wide enough for the longest text asked for: a tiny double in fixed form needs over 320
  // characters, because its leading zeros are written out.
  char buf[512];
  auto r = engine::float_chars_fallback::ToChars(buf, buf + sizeof buf, v, f...);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

// Values to convert: random bit patterns, then edge cases chosen by hand. The result does not hold
// exactly count values, as non-finite patterns are dropped and the fixed cases are added on top.
template <class T>
std::vector<T> Samples(int count) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  // A fixed seed gives the same values on each run, so a mismatch can be reproduced.
  std::mt19937_64 rng(7);
  std::vector<T> out;
  // Any bit pattern: every exponent, denormals included.
  for (int i = 0; i < count; ++i) {
    // For float the cast keeps the low 32 bits of the 64-bit draw.
    const T v = std::bit_cast<T>(static_cast<Bits>(rng()));
    // Infinities and NaNs are left out, about one float pattern in 256; they have a test of their
    // own.
    if (std::isfinite(v)) out.push_back(v);
  }
  // Powers of two, where the gap below is half the gap above, and their neighbours.
  for (int e = std::numeric_limits<T>::min_exponent - 1; e < std::numeric_limits<T>::max_exponent; ++e) {
    // For float, e runs from -126 to 127, from the smallest normal number to the largest power of
    // two. The neighbour below the first is therefore the largest denormal, and the one above the
    // last is still finite.
    const T p = std::ldexp(T(1), e);
    out.insert(out.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, std::numeric_limits<T>::infinity())});
  }
  // The game's kind of numbers: money, prices, multipliers.
  for (int i = 0; i < 2000; ++i) out.push_back(static_cast<T>(i) / T(4) + T(0.1) * static_cast<T>(i % 7));
  // Negative zero is listed because its text must keep the sign, and the largest and smallest
  // magnitudes because they give the longest fixed texts.
  out.insert(out.end(), {T(0), -T(0), T(1e6), T(1e-4), T(123456789), std::numeric_limits<T>::max(),
                         std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min()});
  return out;
}

// Converts each sample in six ways with both libraries and compares the texts. The tuples must all
// have the same type, two strings and a label, for the braced list to compile.
template <class T>
void ExpectSameText(int count) {
  int mismatches = 0;
  for (T v : Samples<T>(count)) {
    for (auto [got, want, what] : {std::tuple{Fallback(v), Native(v), "shortest"},
                                   std::tuple{Fallback(v, std::chars_format::scientific),
                                              Native(v, std::chars_format::scientific), "scientific"},
                                   std::tuple{Fallback(v, std::chars_format::fixed), Native(v, std::chars_format::fixed), "fixed"},
                                   std::tuple{Fallback(v, std::chars_format::general),
                                              Native(v, std::chars_format::general), "general"},
                                   std::tuple{Fallback(v, std::chars_format::scientific, 6),
                                              Native(v, std::chars_format::scientific, 6), "scientific 6"},
                                   std::tuple{Fallback(v, std::chars_format::general, 3),
                                              Native(v, std::chars_format::general, 3), "general 3"}}) {
      // The count goes up only on a mismatch, since && stops early, and only the first ten are
      // printed. The check after the loop then shows the total without flooding the log.
      if (got != want && ++mismatches <= 10) ADD_FAILURE() << what << " of " << want << ": got " << got;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatChars, FloatTextIsTheNativeLibrarysInEveryFormat) { ExpectSameText<float>(100000); }
TEST(FloatChars, DoubleTextIsTheNativeLibrarysInEveryFormat) { ExpectSameText<double>(20000); }

// The smallest float is 2^-149, which has exactly 149 decimal places, so every finite float is
// written in full at this precision. Digits made up or cut short after the significant ones would
// show here.
TEST(FloatChars, FixedWithALongPrecisionIsExact) {
  for (float v : {1.f, 0.1f, 1e-30f, std::numeric_limits<float>::denorm_min(), 3.4e38f})
    EXPECT_EQ(Fallback(v, std::chars_format::fixed, 149), Native(v, std::chars_format::fixed, 149));
}

TEST(FloatChars, SpecialValuesAndShortBuffers) {
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(Fallback(v), Native(v));
  // "0.125" takes five characters and the buffer holds four. As in the standard, the result must
  // be value_too_large with the pointer at the end of the buffer.
  char small[4];
  const auto r = engine::float_chars_fallback::ToChars(small, small + sizeof small, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, small + sizeof small);
}

// Writes each float and parses it back with the fallback alone, so the two halves must agree with
// each other. The text has no terminating null; w.ptr marks its end for the parser.
TEST(FloatChars, ShortestTextReadsBackExactly) {
  for (float v : Samples<float>(50000)) {
    char buf[64];
    auto w = engine::float_chars_fallback::ToChars(buf, buf + sizeof buf, v);
    float back = -1.f;
    auto r = engine::float_chars_fallback::FromChars(buf, w.ptr, back);
    ASSERT_EQ(r.ec, std::errc{}) << std::string(buf, w.ptr);
    ASSERT_EQ(r.ptr, w.ptr);
    // Comparing bits rather than values tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << std::string(buf, w.ptr);
  }
}

// Compares error code, stopping point and value for each text. For example, "1e+" reads as 1 and
// stops after one character, since the exponent has no digits, while "+1" is rejected because
// from_chars takes no leading plus.
TEST(FloatChars, ParsingStopsAndFailsWhereTheNativeLibraryDoes) {
  struct Case {
    const char* text;
    std::chars_format format;
  };
  const Case cases[] = {
      {"1.5", std::chars_format::general},    {"-2.25e3x", std::chars_format::general},
      {"+1", std::chars_format::general},     {" 1", std::chars_format::general},
      {".5", std::chars_format::general},     {"5.", std::chars_format::general},
      {".", std::chars_format::general},      {"-", std::chars_format::general},
      {"1e", std::chars_format::general},     {"1e+", std::chars_format::general},
      {"1e5", std::chars_format::fixed},      {"1.5", std::chars_format::scientific},
      {"1.5E-2", std::chars_format::scientific}, {"inf", std::chars_format::general},
      {"-Infinity!", std::chars_format::general}, {"nan(abc)", std::chars_format::general},
      {"nan(", std::chars_format::general},   {"1e400", std::chars_format::general},
      {"1e-400", std::chars_format::general}, {"0x10", std::chars_format::general},
      {"", std::chars_format::general},       {"12abc", std::chars_format::general},
  };
  for (const Case& c : cases) {
    const char* end = c.text + std::char_traits<char>::length(c.text);
    // Both start at 42 because a failed parse must leave its output untouched; an overwritten
    // value would then differ from the native one.
    double want = 42.0, got = 42.0;
    const auto n = std::from_chars(c.text, end, want, c.format);
    const auto f = engine::float_chars_fallback::FromChars(c.text, end, got, c.format);
    EXPECT_EQ(f.ec, n.ec) << c.text;
    EXPECT_EQ(f.ptr - c.text, n.ptr - c.text) << c.text;
    // NaN is unequal even to itself, so it needs its own check.
    if (!std::isnan(want)) EXPECT_EQ(got, want) << c.text;
    else EXPECT_TRUE(std::isnan(got)) << c.text;
  }
}

}  // namespace
