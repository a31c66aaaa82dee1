/*
 * Checks when the holding bonus pays and how much, by stepping a world whose bonus share and
 * period are pinned and comparing the held ingots. BonusWorld counts ingot change events as
 * payments, so a payment that adds nothing still shows.
 */
#include <gtest/gtest.h>

#include "tests/game/abilities/abilities_world.h"

namespace {

using abilities_test::AbilitiesWorld;
using abilities_test::FixValue;

struct BonusWorld : AbilitiesWorld {
  // The listener is added after SetIngots(), so the starting amount is not counted as a payment.
  BonusWorld(float ingots, float bonus, float period) {
    data.SetIngots(ingots);
    FixValue(Upgrade("HoldingBonus"), bonus);
    FixValue(Upgrade("HoldingBonusFrequency"), period);
    data.OnIngotsChanged.Add([this] { ++payments; });
  }
  int payments = 0;
};

// Payments compound: 100 × 1.01 = 101 at load, then 102.01 and 103.0301 after one and two periods.
TEST(HoldingBonus, PaysItsShareOfTheHeldIngotsAtOnceAndAfterEveryPeriod) {
  BonusWorld w(100.f, 0.01f, 60.f);
  w.Load();
  EXPECT_FLOAT_EQ(w.data.Ingots(), 101.f);
  w.StepSeconds(60.f);
  EXPECT_NEAR(w.data.Ingots(), 102.01f, 1e-3f);
  w.StepSeconds(60.f);
  EXPECT_NEAR(w.data.Ingots(), 103.0301f, 1e-3f);
  EXPECT_EQ(w.payments, 3);
}

TEST(HoldingBonus, NothingIsPaidUntilTheBonusIsBoughtAndThenAtOnce) {
  BonusWorld w(100.f, 0.f, 60.f);
  w.Load();
  w.StepSeconds(120.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 100.f);
  EXPECT_FALSE(w.holdingBonus->IsStarted());
  // A level of the period alone does not start it either.
  w.Upgrade("HoldingBonusFrequency").StartValue = 30.f;
  // With a negative Step, MaxValue is the lower end of the range: one level takes the period from
  // 30 to 25 s.
  w.Upgrade("HoldingBonusFrequency").MaxValue = 5.f;
  w.Upgrade("HoldingBonusFrequency").Step = -5.f;
  w.Upgrade("HoldingBonusFrequency").UpgradeLevel();
  EXPECT_FLOAT_EQ(w.data.Ingots(), 100.f);
  auto& bonus = w.Upgrade("HoldingBonus");
  bonus.StartValue = 0.f;
  bonus.Step = 0.01f;
  bonus.MaxValue = 0.1f;
  bonus.UpgradeLevel();  // 0.01
  EXPECT_FLOAT_EQ(w.data.Ingots(), 101.f);
  w.StepSeconds(25.f);  // the period bought before the start: 25 s
  EXPECT_NEAR(w.data.Ingots(), 102.01f, 1e-3f);
}

TEST(HoldingBonus, ARunningSequenceKeepsTheValuesItStartedWith) {
  BonusWorld w(100.f, 0.01f, 60.f);
  auto& period = w.Upgrade("HoldingBonusFrequency");
  period.Step = -30.f;
  period.MaxValue = 5.f;
  auto& bonus = w.Upgrade("HoldingBonus");
  bonus.Step = 0.5f;
  bonus.MaxValue = 1.f;
  w.Load();
  period.UpgradeLevel();  // 30 s from now on, but not for the running payments
  bonus.UpgradeLevel();   // nor a larger share
  // Had the running sequence taken the new 30 s period, a payment would have landed within these
  // 59 s.
  w.StepSeconds(59.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 101.f);
  w.StepSeconds(1.f);
  EXPECT_NEAR(w.data.Ingots(), 102.01f, 1e-3f);
}

// The share of 0 is 0, yet the event is raised at 0, 10 and 20 s, hence three payments.
TEST(HoldingBonus, HoldingNoIngotsStillRaisesEachPayment) {
  BonusWorld w(0.f, 0.05f, 10.f);
  w.Load();
  w.StepSeconds(20.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 0.f);
  EXPECT_EQ(w.payments, 3);
}

TEST(HoldingBonus, GameSpeedBringsPaymentsSoonerAndAPauseStopsThem) {
  BonusWorld w(100.f, 0.01f, 10.f);
  w.Load();
  w.world.GetTime().SetTimeScale(2.f);
  w.StepSeconds(5.f);  // 10 s of game time
  EXPECT_EQ(w.payments, 2);
  w.world.GetTime().SetTimeScale(0.f);
  w.StepSeconds(60.f);
  EXPECT_EQ(w.payments, 2);
}

}  // namespace
