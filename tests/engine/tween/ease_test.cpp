/*
 * Checks the easing curves at sample points, at both ends and past the end.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesItsCurve) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f);
}

// The samples can be worked by hand: InQuad gives 0.5² = 0.25, OutQuad 1 - 0.5² = 0.75, and InExpo
// 2^(10(t - 1)), so 2^-5 = 0.03125 at 0.5 and 2^-1 = 0.5 at 0.9.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::InExpo, 0.9f, 0.5f},
                      // OutBack passes its target on the way and comes back
                      EaseCase{Ease::OutBack, 0.7f, 1.0802f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::OutBack, Ease::InExpo}) {
    // Compared exactly: the bare InExpo formula would give 2^-10 here, not 0, and a tween that
    // ends must land on its target without rounding.
    EXPECT_EQ(engine::Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(engine::Evaluate(e, 1.f), 1.f);
    EXPECT_EQ(engine::Evaluate(e, 2.f), 1.f) << "progress past the end is clamped";
  }
}

TEST(Ease, DefaultIsAnEaseOut) {
  EXPECT_GT(engine::Evaluate(engine::kDefaultEase, 0.5f), 0.5f);
}

}  // namespace
