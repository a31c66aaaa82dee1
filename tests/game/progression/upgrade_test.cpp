#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/progression/player_data.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;
using T = std::string_view;
using M = PlayerData::Upgrade::MeasurmentType;

float ValueAt(PlayerData::Upgrade& u, int level) {
  u.Level = level;
  return u.Value();
}

TEST(Upgrade, OneMultiplierWeightsEveryStepAndJumpsAtThresholds) {
  PlayerData::Upgrade u("Damage", "", 0, 2, 5, 999, M::Value);
  const std::pair<int, float> cases[] = {{0, 5},    {1, 7},    {4, 13},   {5, 20},  {14, 47},
                                         {15, 65},  {24, 101}, {25, 130}, {29, 150}, {30, 185},
                                         {-3, 5}};
  for (const auto& [level, expected] : cases) EXPECT_EQ(ValueAt(u, level), expected) << level;
}

TEST(Upgrade, FallingValueStopsAtItsFloor) {
  PlayerData record{ShippedKinds()};
  PlayerData::Upgrade& u = record.GetUpgrade("HoldingBonusFrequency");
  const std::pair<int, float> cases[] = {{0, 60}, {1, 55}, {4, 40}, {5, 22.5f}, {7, 7.5f},
                                         {8, 5},  {9, 5},  {40, 5}};
  for (const auto& [level, expected] : cases) {
    EXPECT_EQ(ValueAt(u, level), expected) << level;
    EXPECT_EQ(u.IsMaxLevel(), level >= 8) << level;
  }
}

TEST(Upgrade, RunningSumReachesTheCapOneLevelLaterThanAProductWould) {
  PlayerData record{ShippedKinds()};
  PlayerData::Upgrade& meters = record.GetUpgrade("DamageMeters");
  EXPECT_LT(ValueAt(meters, 100), 1.5f);
  EXPECT_NEAR(meters.Value(), 1.4999988f, 1e-7f);
  EXPECT_FALSE(meters.IsMaxLevel());
  EXPECT_EQ(ValueAt(meters, 101), 1.5f);
  EXPECT_TRUE(meters.IsMaxLevel());

  // One tenth a step from a half, capped at 2: the sum of ten steps falls just short of it.
  PlayerData::Upgrade freeze("Freeze Duration", "", 9, 0.1f, 0.5f, 2, M::Time);
  EXPECT_LT(ValueAt(freeze, 10), 2.0f);
  EXPECT_EQ(freeze.StringValue(), "2.0s");
  EXPECT_FALSE(freeze.IsMaxLevel());
  EXPECT_EQ(ValueAt(freeze, 11), 2.0f);
  EXPECT_TRUE(freeze.IsMaxLevel());
}

// Buying from level 0 stops exactly at the listed cap level.
TEST(Upgrade, EveryCatalogueUpgradeCapsAtItsLevel) {
  const std::pair<T, int> caps[] = {
      {"Damage", 166},           {"AttackSpeed", 32},       {"CriticalChance", 25},
      {"CriticalMultiplier", 10}, {"Range", 15},            {"DamageMeters", 101},
      {"RicochetChance", 25},    {"RicochetRange", 15},     {"FreezeChance", 9},
      {"FreezeDuration", 12},    {"Health", 30},            {"Regeneration", 332},
      {"MaxMana", 19},           {"ManaRegeneration", 332}, {"Vampirism", 25},
      {"DamageReduction", 25},   {"ThrowbackChance", 25},   {"ThrowbackRange", 15},
      {"SpheresCount", 6},       {"SpheresSpeed", 12},      {"IronIngotsForKill", 164},
      {"IronIngotsForWave", 333}, {"CoinsForKill", 327},     {"CoinsForWave", 50},
      {"HoldingBonus", 34},      {"HoldingBonusFrequency", 8},
  };
  PlayerData record{ShippedKinds()};
  for (const auto& [type, cap] : caps) {
    PlayerData::Upgrade& u = record.GetUpgrade(type);
    int raised = 0;
    u.OnUpgrade.Add([&] { ++raised; });
    for (int i = 0; i < 1000; ++i) u.UpgradeLevel();
    EXPECT_EQ(u.Level, cap) << u.Name;
    EXPECT_EQ(raised, cap) << u.Name;
    EXPECT_TRUE(u.IsMaxLevel()) << u.Name;
    EXPECT_EQ(u.Value(), u.MaxValue) << u.Name;
    u.Level = cap - 1;
    EXPECT_FALSE(u.IsMaxLevel()) << u.Name;
  }
}

TEST(Upgrade, StepOfZeroCountsAsNotRising) {
  PlayerData::Upgrade below("Flat", "", 0, 0, 3, 5, M::Value);
  EXPECT_TRUE(below.IsMaxLevel());  // 3 <= 5
  below.UpgradeLevel();
  EXPECT_EQ(below.Level, 0);
  EXPECT_EQ(below.Value(), 5);      // the larger of 3 and the bound
  PlayerData::Upgrade above("Flat", "", 0, 0, 3, 1, M::Value);
  EXPECT_FALSE(above.IsMaxLevel());
  above.UpgradeLevel();
  EXPECT_EQ(above.Level, 1);
  EXPECT_EQ(above.Value(), 3);
}

struct Shown {
  T type;
  int level;
  const char* text;
};

TEST(Upgrade, StringValueShowsTheCatalogueFormats) {
  const Shown cases[] = {
      // a fresh record
      {"Damage", 0, "5"}, {"AttackSpeed", 0, "0.50"}, {"CriticalChance", 0, "1.00%"},
      {"CriticalMultiplier", 0, "x1.25"}, {"Range", 0, "13.00"},
      {"DamageMeters", 0, "0.00%/m"}, {"FreezeDuration", 0, "0.5s"},
      {"Regeneration", 0, "0.5/s"}, {"ThrowbackRange", 0, "1.0"}, {"SpheresCount", 0, "0"},
      {"HoldingBonusFrequency", 0, "60.0s"}, {"SpheresSpeed", 0, "10.0"},
      {"IronIngotsForKill", 0, "x1.00"}, {"Health", 0, "24"},
      // ties judged at seven digits, and exact ties away from zero
      {"Regeneration", 7, "1.6/s"}, {"CriticalMultiplier", 5, "x3.13"},
      {"MaxMana", 7, "313"}, {"SpheresCount", 5, "8"},
      {"DamageReduction", 25, "60.00%"}, {"RicochetChance", 25, "50.00%"},
      {"DamageMeters", 1, "0.50%/m"}, {"Range", 15, "18.00"},
      {"HoldingBonusFrequency", 5, "22.5s"},
  };
  PlayerData record{ShippedKinds()};
  for (const auto& c : cases) {
    PlayerData::Upgrade& u = record.GetUpgrade(c.type);
    u.Level = c.level;
    EXPECT_EQ(u.StringValue(), c.text) << u.Name << " level " << c.level;
  }
}

// Tenths a step from a half or a whole land on ties at one decimal (1.55, 1.85, 2.05, 2.35).
TEST(Upgrade, StringValueRoundsTiesAtOneDecimalAwayFromZero) {
  PlayerData::Upgrade seconds("Seconds", "", 9, 0.1f, 0.5f, 2, M::Time);
  PlayerData::Upgrade tenths("Tenths", "", 17, 0.1f, 1, 5, M::OneDecimalPlace);
  const std::pair<int, const char*> inSeconds[] = {{7, "1.6s"}, {9, "1.9s"}};
  const std::pair<int, const char*> inTenths[] = {{7, "2.1"}, {9, "2.4"}};
  for (const auto& [level, text] : inSeconds) EXPECT_EQ((seconds.Level = level, seconds.StringValue()), text) << level;
  for (const auto& [level, text] : inTenths) EXPECT_EQ((tenths.Level = level, tenths.StringValue()), text) << level;
}

TEST(Upgrade, UnknownDisplayFormatShowsQuestionMarks) {
  PlayerData::Upgrade u("Odd", "", 0, 1, 0, 10, M::Value);
  for (int format : {8, -1, 100}) {
    u.ValueType = static_cast<M>(format);
    EXPECT_EQ(u.StringValue(), "???") << format;
  }
}

TEST(Upgrade, AtTheCapUpgradeLevelChangesAndRaisesNothing) {
  PlayerData::Upgrade u("Spheres", "", 18, 1, 0, 8, M::Value);
  u.Level = 6;
  int raised = 0;
  u.OnUpgrade.Add([&] { ++raised; });
  u.UpgradeLevel();
  EXPECT_EQ(u.Level, 6);
  EXPECT_EQ(raised, 0);
}

// A level from foreign text must not stall a read: with the largest level the result still
// follows the curve (capped here, since the sum passes the cap).
TEST(Upgrade, HugeLevelsStayCheapAndCorrect) {
  PlayerData::Upgrade rising("Damage", "", 0, 2, 5, 999, M::Value);
  rising.Level = std::numeric_limits<int>::max();
  EXPECT_EQ(rising.Value(), 999);
  EXPECT_TRUE(rising.IsMaxLevel());
  // A step too small to move the sum leaves the start value.
  PlayerData::Upgrade stuck("Tiny", "", 0, 1e-30f, 5, 999, M::Value);
  stuck.Level = std::numeric_limits<int>::max();
  EXPECT_EQ(stuck.Value(), 5.0f);
  EXPECT_FALSE(stuck.IsMaxLevel());
  stuck.UpgradeLevel();
  EXPECT_EQ(stuck.Level, std::numeric_limits<int>::max());
}

// The curve as written: one addition per level. A sum that no longer moves stays, so the
// loop may stop there.
float LoopValue(float step, int level) {
  float m = 1.0f;
  for (auto [threshold, multiplier] : {std::pair{0, 1.0f}, {5, 1.5f}, {15, 2.0f}, {25, 2.5f}, {30, 3.0f}})
    if (threshold <= level) m = multiplier;
  const float term = m * step;
  float sum = 0;
  for (int i = 0; i < level; ++i) {
    const float next = sum + term;
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

// Every level read the same as the loop would give, to the last bit, including steps whose
// additions round on ties and sums that cross many binades.
TEST(Upgrade, ValueOfAnyLevelIsTheLoopsToTheLastBit) {
  std::mt19937 random(7);
  std::vector<float> steps = {2.f, 0.005f, 0.1f, 1.f / 3, 0.75f, 1.5f, 3.f, -5.f, -0.2f, 1e-3f, 1e-7f, 7e-39f,
                              std::ldexp(3.f, -20), std::ldexp(5.f, -30)};
  for (int i = 0; i < 12; ++i)
    steps.push_back(std::ldexp(std::uniform_real_distribution<float>(-1.f, 1.f)(random),
                               std::uniform_int_distribution<int>(-40, 10)(random)));
  std::vector<int> levels = {0, 1, 4, 5, 14, 15, 29, 30, 31, 100, 1000, 65537, 1 << 20, 3'000'001};
  for (int i = 0; i < 6; ++i) levels.push_back(std::uniform_int_distribution<int>(31, 2'000'000)(random));
  for (float step : steps) {
    // No cap and no start value: the sum itself shows.
    PlayerData::Upgrade u("Free", "", 0, step, 0, step > 0 ? FLT_MAX : -FLT_MAX, M::Value);
    for (int level : levels) {
      u.Level = level;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(u.Value()), std::bit_cast<std::uint32_t>(LoopValue(step, level)))
          << "step " << step << " level " << level << ": " << u.Value() << " vs " << LoopValue(step, level);
    }
  }
  // A step that keeps the sum moving for about 2^24 additions before it settles.
  PlayerData::Upgrade slow("Slow", "", 0, 1e-7f, 0, FLT_MAX, M::Value);
  slow.Level = std::numeric_limits<int>::max();
  EXPECT_EQ(slow.Value(), LoopValue(1e-7f, std::numeric_limits<int>::max()));
}

// Reads are served from the level's value, but every way the inputs change is seen: a level
// bought, a level or a constant written by a load.
TEST(Upgrade, ValueFollowsEveryChangeOfItsInputs) {
  PlayerData::Upgrade u("Damage", "", 0, 2, 5, 999, M::Value);
  EXPECT_EQ(u.Value(), 5);
  u.UpgradeLevel();
  EXPECT_EQ(u.Value(), 7);
  u.Level = 5;
  EXPECT_EQ(u.Value(), 20);
  u.Step = 3;
  EXPECT_EQ(u.Value(), 27.5f);
  u.StartValue = 0;
  EXPECT_EQ(u.StringValue(), "23");
  u.MaxValue = 10;
  EXPECT_EQ(u.Value(), 10);
  EXPECT_TRUE(u.IsMaxLevel());
  u.Step = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(u.Value(), 10);  // a NaN sum is not above the cap: a falling curve's rule gives the cap
  u.Step = 1;
  EXPECT_EQ(u.Value(), 7.5f);
}

}  // namespace
