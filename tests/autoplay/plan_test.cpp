/*
 * Loads the shipped autoplay plan with and without its named profiles and checks how a profile is
 * laid over the top level. Objects merge member by member, while lists, numbers and flags replace
 * what was there. The error test also writes a copy of the plan with a bad profile, to show that a
 * profile's mistakes surface when that profile is asked for.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "autoplay/plan.h"
#include "engine/storage/json.h"

namespace {

TEST(PlanProfiles, EachShippedProfileLoadsAndLaysItsMembersOverTheTopLevel) {
  const std::string path = SPIREHOLD_DATA_DIR "/autoplay_plan.json";
  const autoplay::Plan shipped = autoplay::LoadPlan(path);
  const std::vector<std::string> names = autoplay::PlanProfiles(path);
  // Stops the test here if the list is short, so front() below is not called on an empty one.
  ASSERT_GE(names.size(), 8u);
  EXPECT_EQ(names.front(), "shipped");
  for (const std::string& name : names) EXPECT_NO_THROW(autoplay::LoadPlan(path, name)) << name;

  // An object merges: the profile's menu changes its lists and keeps the rest of the top level's.
  const autoplay::Plan income = autoplay::LoadPlan(path, "income-first");
  EXPECT_EQ(income.menu.upgrades.front(), "IronIngotsForKill");
  EXPECT_EQ(income.menu.rows.front(), "Income");
  // The profile leaves these members alone, so they must equal the top level's.
  EXPECT_EQ(income.menu.order, shipped.menu.order);
  EXPECT_EQ(income.names.startButton, shipped.names.startButton);
  // Any other value replaces: an empty list empties.
  EXPECT_TRUE(autoplay::LoadPlan(path, "no-in-game-shop").play.upgrades.empty());
  EXPECT_EQ(autoplay::LoadPlan(path, "spread-cheapest").menu.choose, autoplay::Plan::Choice::Cheapest);
  EXPECT_FALSE(autoplay::LoadPlan(path, "no-skills").play.fireSkills);
}

TEST(PlanProfiles, AnUnknownProfileOrGroupIsNamedInTheError) {
  const std::string path = SPIREHOLD_DATA_DIR "/autoplay_plan.json";
  try {
    autoplay::LoadPlan(path, "damage-frist");
    FAIL() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("no profile \"damage-frist\""), std::string::npos) << e.what();
    // The misspelt name differs from this one, so only a listing of the real profiles can match.
    EXPECT_NE(std::string(e.what()).find("damage-first"), std::string::npos) << "it lists the profiles";
  }
  engine::Json plan = engine::LoadJsonFile(path);
  // Puts an unknown group beside a known one, so the error has to single out "hats".
  plan["profiles"]["odd"] = {{"menu", {{"order", {"upgrades", "hats"}}}}};
  const std::string copy = testing::TempDir() + "plan_with_odd_profile.json";
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // LoadPlan reads it.
  std::ofstream(copy) << plan.dump();
  EXPECT_NO_THROW(autoplay::LoadPlan(copy)) << "the shipped plan does not see the odd profile";
  try {
    autoplay::LoadPlan(copy, "odd");
    FAIL() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("hats"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("profile odd"), std::string::npos) << e.what();
  }
  std::remove(copy.c_str());
}

}  // namespace
