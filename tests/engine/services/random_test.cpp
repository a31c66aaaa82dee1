/*
 * Pins down the random generator: its exact sequence for a seed, the bounds and evenness of its
 * integer and float ranges, and its independence between worlds. The seeds are fixed, so the
 * statistical checks give the same result on each run. Integer ranges leave out their maximum,
 * while float ranges include it.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameNumbersOnEveryCompiler) {
  // Reference values from an independent implementation of SplitMix64-seeded xoshiro256**.
  Random r(42);
  EXPECT_EQ(r.Next(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(r.Next(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(r.Next(), 0xae17533239e499a1ULL);

  Random ints(42);
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(ints.Range(0, 100));
  // The integers agree with scaling the raw numbers above: 0x1578... is about 0.084 of 2^64, which
  // gives 8 out of 100, and 0x6104... is about 0.379, which gives 37.
  EXPECT_EQ(drawn, (std::vector<int>{8, 37, 68, 92, 99}));

  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Value();
    EXPECT_EQ(x, b.Value());
    differs |= x != c.Value();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random r(3);
  const int first = r.Range(0, 1000000);
  // Moves the generator on, so the match after reseeding cannot come from a sequence that stood
  // still.
  r.Range(0, 1000000);
  r.Seed(3);
  EXPECT_EQ(r.Range(0, 1000000), first);
}

TEST(Random, IntegerRangeCoversMinButNeverReachesMax) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {10, 13}, {-5, -4}};
  Random r(11);
  for (const Case& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      ++seen[v];
    }
    // The range is half open, so {-3, 3} must yield the six values -3 to 2, and {-5, -4} just -5.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
}

TEST(Random, IntegerRangeHandlesExtremesAndEmptyRanges) {
  Random r(5);
  for (int i = 0; i < 1000; ++i) {
    // The width here is 4294967295, which would overflow if max - min were computed as an int.
    const int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(Random, IntegerRangeIsUniform) {
  Random r(99);
  std::vector<int> counts(10, 0);
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 10))];
  // Each bucket expects 10000 hits and may be off by 1000, over ten times the standard deviation
  // of about 95.
  for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  // Each end has a chance of 1 in 2^24 per draw; a fixed seed makes the search deterministic.
  Random r(2024);
  const float lo = 0.1f, hi = 0.3f;
  bool sawLo = false, sawHi = false;
  double sum = 0;
  long draws = 0;
  // The cap of 2^27 draws is eight times the 2^24 expected for one end; the loop stops sooner once
  // both ends were seen.
  for (; draws < (1L << 27) && !(sawLo && sawHi); ++draws) {
    const float v = r.Range(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    sawLo |= v == lo;
    sawHi |= v == hi;
    sum += v;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
  EXPECT_NEAR(sum / static_cast<double>(draws), 0.2, 0.001);
}

TEST(Random, FloatRangeStaysInsideAwkwardBounds) {
  struct Case {
    float a, b;
  };
  // The first pair is wider than a float can express, the third is reversed, and both literals of
  // the last round to the smallest subnormal, so that range holds one value.
  const Case cases[] = {{-3.4028235e38f, 3.4028235e38f}, {1.f, 1.f}, {5.f, -5.f}, {1e-45f, 2e-45f}};
  Random r(1);
  for (const Case& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 10000; ++i) {
      const float v = r.Range(c.a, c.b);
      ASSERT_TRUE(v >= lo && v <= hi) << v << " outside " << c.a << ".." << c.b;
    }
  }
}

// Each world keeps its own generator: one that comes and goes (a test's, a simulation's)
// leaves the other's sequence where it was, whichever of them is older.
TEST(Random, AWorldThatGoesLeavesTheOthersGeneratorsAlone) {
  auto a = std::make_unique<engine::World>();
  a->Get<Random>().Seed(7);
  Random seven(7);
  EXPECT_EQ(a->Get<Random>().Range(0, 1000), seven.Range(0, 1000));
  {
    engine::World b;
    ASSERT_NE(&b.Get<Random>(), &a->Get<Random>());
    b.Get<Random>().Seed(99);
    // If the worlds shared a generator, these draws would push the first world's sequence out of
    // step with seven.
    for (int i = 0; i < 5; ++i) b.Get<Random>().Next();
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->Get<Random>().Range(0, 1000), seven.Range(0, 1000));

  engine::World c;
  c.Get<Random>().Seed(5);
  // Now the older world goes first, and the younger one must keep its sequence.
  a.reset();
  Random five(5);
  EXPECT_EQ(c.Get<Random>().Range(0, 1000), five.Range(0, 1000));
}

}  // namespace
