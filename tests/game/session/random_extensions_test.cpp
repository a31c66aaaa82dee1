/*
 * Pins down the chance check and the random picks that take an engine::Random from the caller. The
 * tests cover chances outside 0 to 1, agreement with the generator's own draws, picks with
 * repeats, and the errors for an empty array or a negative count. Each test gets a generator with
 * a fixed seed, so its results repeat from run to run.
 */
#include "game/common/random_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/services/random.h"

namespace {

struct RandomExtensionsTest : ::testing::Test {
  engine::Random random{1234};
};

TEST_F(RandomExtensionsTest, CheckChanceAtTheEdgesAndInBetween) {
  int thirty = 0;
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) {
    ASSERT_TRUE(RandomExtensions::CheckChance(random, 1.f));
    ASSERT_TRUE(RandomExtensions::CheckChance(random, 2.5f));
    ASSERT_FALSE(RandomExtensions::CheckChance(random, -0.5f));
    thirty += RandomExtensions::CheckChance(random, 0.3f) ? 1 : 0;
  }
  // Over 100000 draws the share's standard deviation is about 0.0015, so 0.01 leaves wide room for
  // chance and still catches a skewed check.
  EXPECT_NEAR(thirty / static_cast<double>(draws), 0.3, 0.01);
}

TEST_F(RandomExtensionsTest, CheckChanceFollowsTheGivenGenerator) {
  // chance >= draw: the same seed decides the same way as the generator's own float draw.
  random.Seed(77);
  std::vector<bool> rolled;
  for (int i = 0; i < 50; ++i) rolled.push_back(RandomExtensions::CheckChance(random, 0.5f));
  // The two sequences match only while each check takes a single draw from its generator.
  engine::Random reference(77);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(rolled[i], 0.5f >= reference.Range(0.f, 1.f)) << i;
}

TEST_F(RandomExtensionsTest, PicksComeFromTheArrayAndCoverIt) {
  const std::vector<std::string> one{"only"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomExtensions::GetRandomElement(random, one), "only");

  const std::array<int, 4> four{10, 20, 30, 40};
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) seen.insert(RandomExtensions::GetRandomElement(random, four));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

  // Seven picks from four elements must repeat some, so picking does not use elements up.
  const auto picked = RandomExtensions::GetRandomElements(random, four, 7);
  ASSERT_EQ(picked.size(), 7u);
  for (int v : picked) EXPECT_TRUE(seen.contains(v)) << v;
  EXPECT_TRUE(RandomExtensions::GetRandomElements(random, four, 0).empty());
}

TEST_F(RandomExtensionsTest, EmptyArrayIsRejectedWithTheMessage) {
  const std::vector<int> empty;
  // A count of 0 is fine for a filled array but not for an empty one: the array is rejected even
  // when nothing is asked of it.
  for (int count : {0, 3}) {
    try {
      (void)RandomExtensions::GetRandomElements(random, empty, count);
      FAIL() << "no error for count " << count;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Array must have at least one element");
    }
  }
  try {
    (void)RandomExtensions::GetRandomElement(random, empty);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Array must have at least one element");
  }
  // A bad count has its own exception type, apart from the one for an empty array.
  EXPECT_THROW((void)RandomExtensions::GetRandomElements(random, std::vector<int>{1}, -1), std::invalid_argument);
}

}  // namespace
