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

namespace {

using SaveSystem::PlayerData;
using T = PlayerData::Type;
using M = PlayerData::Upgrade::MeasurmentType;

float ValueAt(PlayerData::Upgrade& u, int level) {
  u.Level = level;
  return u.Value();
}

TEST(Upgrade, OneMultiplierWeightsEveryStepAndJumpsAtThresholds) {
  PlayerData::Upgrade u("Damage", "", T::Damage, 2, 5, 999, M::Value);
  const std::pair<int, float> cases[] = {{0, 5},    {1, 7},    {4, 13},   {5, 20},  {14, 47},
                                         {15, 65},  {24, 101}, {25, 130}, {29, 150}, {30, 185},
                                         {-3, 5}};
  for (const auto& [level, expected] : cases) EXPECT_EQ(ValueAt(u, level), expected) << level;
}

TEST(Upgrade, FallingValueStopsAtItsFloor) {
  PlayerData record;
  PlayerData::Upgrade& u = record.GetUpgradeOfType(T::HoldingBonusFrequency);
  const std::pair<int, float> cases[] = {{0, 60}, {1, 55}, {4, 40}, {5, 22.5f}, {7, 7.5f},
                                         {8, 5},  {9, 5},  {40, 5}};
  for (const auto& [level, expected] : cases) {
    EXPECT_EQ(ValueAt(u, level), expected) << level;
    EXPECT_EQ(u.IsMaxLevel(), level >= 8) << level;
  }
}

TEST(Upgrade, RunningSumReachesTheCapOneLevelLaterThanAProductWould) {
  PlayerData record;
  PlayerData::Upgrade& meters = record.GetUpgradeOfType(T::DamageMeters);
  EXPECT_LT(ValueAt(meters, 100), 1.5f);
  EXPECT_NEAR(meters.Value(), 1.4999988f, 1e-7f);
  EXPECT_FALSE(meters.IsMaxLevel());
  EXPECT_EQ(ValueAt(meters, 101), 1.5f);
  EXPECT_TRUE(meters.IsMaxLevel());

  PlayerData::Upgrade& freeze = record.GetUpgradeOfType(T::FreezeDuration);
  EXPECT_LT(ValueAt(freeze, 10), 2.0f);
  EXPECT_EQ(freeze.StringValue(), "2.0s");
  EXPECT_FALSE(freeze.IsMaxLevel());
  EXPECT_EQ(ValueAt(freeze, 11), 2.0f);
  EXPECT_TRUE(freeze.IsMaxLevel());
}

// Buying from level 0 stops exactly at the listed cap level.
TEST(Upgrade, EveryCatalogueUpgradeCapsAtItsLevel) {
  const std::pair<T, int> caps[] = {
      {T::Damage, 166},           {T::AttackSpeed, 32},       {T::CriticalChance, 25},
      {T::CriticalMultiplier, 10}, {T::Range, 15},            {T::DamageMeters, 101},
      {T::RicochetChance, 25},    {T::RicochetRange, 30},     {T::FreezeChance, 15},
      {T::FreezeDuration, 11},    {T::Health, 30},            {T::Regeneration, 332},
      {T::MaxMana, 19},           {T::ManaRegeneration, 332}, {T::Vampirism, 25},
      {T::DamageReduction, 25},   {T::ThrowbackChance, 25},   {T::ThrowbackRange, 20},
      {T::SpheresCount, 6},       {T::SpheresSpeed, 11},      {T::IronIngotsForKill, 164},
      {T::IronIngotsForWave, 84}, {T::CoinsForKill, 164},     {T::CoinsForWave, 30},
      {T::HoldingBonus, 34},      {T::HoldingBonusFrequency, 8},
  };
  PlayerData record;
  for (const auto& [type, cap] : caps) {
    PlayerData::Upgrade& u = record.GetUpgradeOfType(type);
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
  PlayerData::Upgrade below("Flat", "", T::Damage, 0, 3, 5, M::Value);
  EXPECT_TRUE(below.IsMaxLevel());  // 3 <= 5
  below.UpgradeLevel();
  EXPECT_EQ(below.Level, 0);
  EXPECT_EQ(below.Value(), 5);      // the larger of 3 and the bound
  PlayerData::Upgrade above("Flat", "", T::Damage, 0, 3, 1, M::Value);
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
      {T::Damage, 0, "5"}, {T::AttackSpeed, 0, "0.50"}, {T::CriticalChance, 0, "1.00%"},
      {T::CriticalMultiplier, 0, "x1.25"}, {T::Range, 0, "13.00"},
      {T::DamageMeters, 0, "0.00%/m"}, {T::FreezeDuration, 0, "0.5s"},
      {T::Regeneration, 0, "0.5/s"}, {T::ThrowbackRange, 0, "1.0"}, {T::SpheresCount, 0, "0"},
      {T::HoldingBonusFrequency, 0, "60.0s"}, {T::SpheresSpeed, 0, "10.0"},
      {T::IronIngotsForKill, 0, "x1.00"}, {T::Health, 0, "24"},
      // ties judged at seven digits, and exact ties away from zero
      {T::FreezeDuration, 7, "1.6s"}, {T::FreezeDuration, 9, "1.9s"},
      {T::Regeneration, 7, "1.6/s"}, {T::ThrowbackRange, 7, "2.1"},
      {T::ThrowbackRange, 9, "2.4"}, {T::CriticalMultiplier, 5, "x3.13"},
      {T::MaxMana, 7, "313"}, {T::SpheresCount, 5, "8"},
      {T::DamageReduction, 25, "60.00%"}, {T::RicochetChance, 25, "50.00%"},
      {T::DamageMeters, 1, "0.50%/m"}, {T::Range, 15, "18.00"},
      {T::HoldingBonusFrequency, 5, "22.5s"},
  };
  PlayerData record;
  for (const auto& c : cases) {
    PlayerData::Upgrade& u = record.GetUpgradeOfType(c.type);
    u.Level = c.level;
    EXPECT_EQ(u.StringValue(), c.text) << u.Name << " level " << c.level;
  }
}

TEST(Upgrade, UnknownDisplayFormatShowsQuestionMarks) {
  PlayerData::Upgrade u("Odd", "", T::Damage, 1, 0, 10, M::Value);
  for (int format : {8, -1, 100}) {
    u.ValueType = static_cast<M>(format);
    EXPECT_EQ(u.StringValue(), "???") << format;
  }
}

TEST(Upgrade, AtTheCapUpgradeLevelChangesAndRaisesNothing) {
  PlayerData::Upgrade u("Spheres", "", T::SpheresCount, 1, 0, 8, M::Value);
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
  PlayerData::Upgrade rising("Damage", "", T::Damage, 2, 5, 999, M::Value);
  rising.Level = std::numeric_limits<int>::max();
  EXPECT_EQ(rising.Value(), 999);
  EXPECT_TRUE(rising.IsMaxLevel());
  // A step too small to move the sum leaves the start value.
  PlayerData::Upgrade stuck("Tiny", "", T::Damage, 1e-30f, 5, 999, M::Value);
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
    PlayerData::Upgrade u("Free", "", T::Damage, step, 0, step > 0 ? FLT_MAX : -FLT_MAX, M::Value);
    for (int level : levels) {
      u.Level = level;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(u.Value()), std::bit_cast<std::uint32_t>(LoopValue(step, level)))
          << "step " << step << " level " << level << ": " << u.Value() << " vs " << LoopValue(step, level);
    }
  }
  // A step that keeps the sum moving for about 2^24 additions before it settles.
  PlayerData::Upgrade slow("Slow", "", T::Damage, 1e-7f, 0, FLT_MAX, M::Value);
  slow.Level = std::numeric_limits<int>::max();
  EXPECT_EQ(slow.Value(), LoopValue(1e-7f, std::numeric_limits<int>::max()));
}

// Reads are served from the level's value, but every way the inputs change is seen: a level
// bought, a level or a constant written by a load.
TEST(Upgrade, ValueFollowsEveryChangeOfItsInputs) {
  PlayerData::Upgrade u("Damage", "", T::Damage, 2, 5, 999, M::Value);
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
