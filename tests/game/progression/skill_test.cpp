/*
 * Checks a skill's figures, prices, level changes and description text against the shipped
 * catalogue and against skills filled in by hand. A record built from ShippedKinds() hands out its
 * own mutable skills, and the tests set Level directly or raise it through UpgradeLevel. Figures
 * are worked out from the current Level at each read, so nothing needs refreshing after a change.
 * Descriptions are then built from those figures by replacing bracketed placeholders.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/progression/player_data.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;
using S = PlayerData::SkillType;

// One expected row: the figures a skill of this type must give once its Level is set to level.
struct Figures {
  S type;
  int level;
  float duration, cooldown, mana, value;
};

// Each figure is start + step * (level - 1). For RapidFire at level 3 the duration is 5 + 2 * 2 =
// 9 and the cooldown 20 - 1 * 2 = 18. Level 0 is not clamped, so the same rule gives 5 - 2 = 3 and
// 20 + 1 = 21.
TEST(Skill, FiguresFollowTheLevel) {
  const Figures table[] = {
      {S::RapidFire, 1, 5, 20, 20, 2},          {S::RapidFire, 2, 7, 19, 25, 2.5f},
      {S::RapidFire, 3, 9, 18, 30, 3},          {S::RapidFire, 4, 11, 17, 35, 3.5f},
      {S::RapidFire, 5, 13, 16, 40, 4},         {S::Shield, 1, 5, 20, 50, 0},
      {S::Shield, 2, 7, 19, 55, 0},             {S::Shield, 3, 9, 18, 60, 0},
      {S::Shield, 4, 11, 17, 65, 0},            {S::Shield, 5, 13, 16, 70, 0},
      {S::FastRegeneration, 1, 10, 20, 30, 30}, {S::FastRegeneration, 2, 11, 19, 35, 40},
      {S::FastRegeneration, 3, 12, 18, 40, 50}, {S::FastRegeneration, 4, 13, 17, 45, 60},
      {S::FastRegeneration, 5, 14, 16, 50, 70}, {S::Luckiness, 1, 10, 20, 30, 50},
      {S::Luckiness, 2, 15, 19, 35, 60},        {S::Luckiness, 3, 20, 18, 40, 70},
      {S::Luckiness, 4, 25, 17, 45, 80},        {S::Luckiness, 5, 30, 16, 50, 90},
      {S::RapidFire, 0, 3, 21, 15, 1.5f},       // not bought: start minus step
  };
  PlayerData record{ShippedKinds()};
  for (const auto& f : table) {
    // The reference reaches the record's own skill, so rows of one type reuse one object and
    // differ only by the Level written next.
    PlayerData::Skill& s = *record.AllSkills().at(f.type);
    s.Level = f.level;
    // Exact comparison works because the figures are whole numbers or halves, which a float holds
    // without rounding.
    EXPECT_EQ(s.Duration(), f.duration) << s.Name << " " << f.level;
    EXPECT_EQ(s.Cooldown(), f.cooldown) << s.Name << " " << f.level;
    EXPECT_EQ(s.ManaCost(), f.mana) << s.Name << " " << f.level;
    EXPECT_EQ(s.Value(), f.value) << s.Name << " " << f.level;
  }
}

// Costs are indexed by the level already reached: costs[0] buys level 1, and costs[level] is the
// price of going from level to level + 1.
TEST(Skill, BuyingAndUpgradingWalksTheCostsUpToTheLastLevel) {
  PlayerData record{ShippedKinds()};
  EXPECT_EQ(record.skills->Get("rapidFire").Cost(), 500) << "the shipped price of a first level";
  for (auto [type, skill] : record.AllSkills()) {
    const SaveSystem::SkillDefinition& row = ShippedKinds()->skills.Rows().at(static_cast<std::size_t>(type));
    EXPECT_EQ(skill->Type, type);
    int raised = 0;
    // The handler refers to this pass's counter, so the skill must not be upgraded again once the
    // pass has ended.
    skill->OnUpgrade.Add([&] { ++raised; });
    EXPECT_FALSE(skill->IsBought());
    EXPECT_FALSE(skill->IsMaxLevel());
    EXPECT_EQ(skill->Cost(), row.costs[0]);
    skill->UpgradeLevel();
    EXPECT_TRUE(skill->IsBought());
    // At level 1 the step is multiplied by 0, so a skill just bought shows its plain start
    // figures.
    EXPECT_EQ(skill->Duration(), skill->StartDuration);
    EXPECT_EQ(skill->Value(), skill->StartValue);
    // The purchase above gave level 1, so this loop makes the remaining maxLevel - 1 upgrades,
    // checking the price before each one.
    for (int level = 1; level < row.maxLevel; ++level) {
      EXPECT_EQ(skill->Cost(), row.costs[static_cast<std::size_t>(level)]) << skill->Name;
      EXPECT_FALSE(skill->IsMaxLevel()) << skill->Name;
      skill->UpgradeLevel();
    }
    EXPECT_TRUE(skill->IsMaxLevel());
    // One call too many: at the last level it must neither raise Level nor notify, which is why
    // both counts below equal maxLevel.
    skill->UpgradeLevel();
    EXPECT_EQ(skill->Level, row.maxLevel);
    EXPECT_EQ(raised, row.maxLevel);
  }
}

// BuyDescription gives the level 1 figures whatever the current Level is, while
// FormattedDescription gives those of the current Level.
TEST(Skill, DescriptionsShowTheFiguresInGreen) {
  PlayerData record{ShippedKinds()};
  // The skill is still at level 0 here. Its current attack speed figure would be 1.5, but the
  // buyer is shown 2.0, the figure the purchase brings.
  EXPECT_EQ(record.skills->Get("rapidFire").BuyDescription(),
            "Attack speed \u00d7<color=#4CC864>2.0</color> for <color=#4CC864>5.0</color> s\n"
            "Cooldown: <color=#4CC864>20.0</color> s, mana cost: <color=#4CC864>20.0</color>");

  PlayerData::Skill& regen = record.skills->Get("fastRegeneration");
  regen.Level = 3;
  EXPECT_EQ(regen.FormattedDescription(),
            "Health regeneration \u00d7<color=#4CC864>50.0</color> for <color=#4CC864>12.0</color> s\n"
            "Cooldown: <color=#4CC864>18.0</color> s, mana cost: <color=#4CC864>40.0</color>");
  // Level is still 3, yet the text goes back to 30.0 for 10.0 s, the level 1 figures.
  EXPECT_EQ(regen.BuyDescription(),
            "Health regeneration \u00d7<color=#4CC864>30.0</color> for <color=#4CC864>10.0</color> s\n"
            "Cooldown: <color=#4CC864>20.0</color> s, mana cost: <color=#4CC864>30.0</color>");

  PlayerData::Skill& shield = record.skills->Get("shield");
  shield.Level = 2;
  EXPECT_EQ(shield.FormattedDescription(),
            "Blocks all damage for <color=#4CC864>7.0</color> s\n"
            "Cooldown: <color=#4CC864>19.0</color> s, mana cost: <color=#4CC864>55.0</color>");
}

TEST(Skill, FiguresRoundHalfAwayFromZeroInTheDescription) {
  PlayerData::Skill s;
  s.Description = "[value]/[duration]/[cooldown]/[mana]/[value]";
  s.Level = 2;
  s.StartValue = 0.2f;
  s.ValueStep = 0.05f;       // 0.25: shown as 0.3
  s.StartDuration = -0.25f;  // away from zero: -0.3
  // Not a tie: 1.04 is nearer to 1.0, so rounding must not simply go upwards.
  s.StartCooldown = 1.04f;
  s.StartManaCost = 2;
  EXPECT_EQ(s.FormattedDescription(),
            "<color=#4CC864>0.3</color>/<color=#4CC864>-0.3</color>/<color=#4CC864>1.0</color>/"
            "<color=#4CC864>2.0</color>/<color=#4CC864>0.3</color>");
}

// Only an exact, complete, lower-case placeholder is replaced. Brackets around it, a different
// case or a missing closing bracket leave the text as it was.
TEST(Skill, PlaceholdersAreReplacedWhereverTheyStandAndNothingElseIs) {
  PlayerData::Skill s;
  s.Level = 1;
  s.StartValue = 1;
  s.StartDuration = 2;
  s.StartCooldown = 3;
  s.StartManaCost = 4;
  const std::string v = "<color=#4CC864>1.0</color>", d = "<color=#4CC864>2.0</color>";
  // In "[val[value]ue]" the first bracket opens nothing known, so the scan must still find the
  // placeholder that starts inside it.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"no figures", "no figures"},
      {"[value][duration]", v + d},
      {"[[value]]", "[" + v + "]"},
      {"[val[value]ue] [Value] [mana", "[val" + v + "ue] [Value] [mana"},
      {"end [duration]", "end " + d},
      {"[]", "[]"},
  };
  for (const auto& [description, shown] : cases) {
    s.Description = description;
    EXPECT_EQ(s.BuyDescription(), shown) << description;
  }
}

// A description of 200,000 placeholders once took minutes to show (each replacement moved the
// rest of the text); it is now a single pass.
TEST(Skill, ADescriptionOfManyPlaceholdersIsShownWhole) {
  PlayerData::Skill s;
  s.Level = 1;
  s.StartValue = 7;
  s.StartManaCost = 8;
  // Two placeholders per repetition make 200,000 in all. The text grows from 15 to 54 characters
  // per repetition, about 5.4 million in the end.
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) s.Description += "[value] [mana],";
  std::string expected;
  for (int i = 0; i < kCount; ++i) expected += "<color=#4CC864>7.0</color> <color=#4CC864>8.0</color>,";
  EXPECT_EQ(s.BuyDescription(), expected);
}

}  // namespace
