/*
 * Follows skills from recharge through press, activation and expiry back to recharge, using the
 * button, its overlay, the tower's mana and the skill multipliers as evidence. Tests equip skills
 * in the record, load the scene, step until a button is ready and click it. Timing is checked on
 * both sides of a boundary, one frame short and then on the frame itself, which works because a
 * frame is exactly 1/64 s. SkillEvents records activation events, and Draws derives shot timing
 * from the bow's tension.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/log.h"
#include "tests/game/abilities/abilities_world.h"

namespace {

using abilities_test::AbilitiesWorld;
using abilities_test::kAllSkills;
using abilities_test::SkillType;

// Records the skills' activations and deactivations in order.
struct SkillEvents {
  std::vector<SkillType> activated;
  std::vector<SkillType> deactivated;
  // Create it after Load(), when the skills exist. The callbacks hold this recorder's address, so
  // it must not be copied or moved while they are attached.
  explicit SkillEvents(Tower::TowerSkills& skills) {
    skills.OnSkillActivated.Add([this](SkillType t) { activated.push_back(t); }, this);
    skills.OnSkillDeactivated.Add([this](SkillType t) { deactivated.push_back(t); }, this);
  }
};

TEST(Skills, EverySkillStartsRechargingFromZeroAndIsUsableOneFramePlusItsCooldownLater) {
  AbilitiesWorld w;
  // 16 s at 64 frames a second: the readiness grows by exactly 1/1024 a frame.
  for (SkillType type : kAllSkills) w.Equip(type, 16.f);
  w.Load();
  w.Step();  // the play's first frame starts the recharges
  for (SkillType type : kAllSkills) {
    EXPECT_FLOAT_EQ(w.Button(type).Readiness(), 0.f);
    EXPECT_FALSE(w.Widget(type).Interactable());
    EXPECT_TRUE(w.overlays[static_cast<int>(type)]->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(w.overlays[static_cast<int>(type)]->FillAmount(), 1.f);
    EXPECT_FALSE(w.Click(type));
  }
  // The full recharge is 16 × 64 = 1024 frames: 512 give 0.5, the next 511 reach 1023/1024, still
  // locked, and one more unlocks the button.
  w.Step(512);
  EXPECT_FLOAT_EQ(w.Button(SkillType::Shield).Readiness(), 0.5f);
  // Index 1 is the Shield's enum value. The overlay shows what is left of the recharge, 1 minus
  // the readiness.
  EXPECT_FLOAT_EQ(w.overlays[1]->FillAmount(), 0.5f);
  w.Step(511);  // one frame short of the whole cooldown
  for (SkillType type : kAllSkills) EXPECT_FALSE(w.Widget(type).Interactable());
  w.Step();
  for (SkillType type : kAllSkills) {
    EXPECT_FLOAT_EQ(w.Button(type).Readiness(), 1.f);
    EXPECT_TRUE(w.Widget(type).Interactable());
    EXPECT_FALSE(w.overlays[static_cast<int>(type)]->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(w.overlays[static_cast<int>(type)]->FillAmount(), 0.f);
  }
}

// The pointer to member lets one loop read a different multiplier for each skill and check that
// the others stay at 1.
struct MultiplierCase {
  SkillType type;
  float Tower::SkillMultipliers::*multiplier;
  float value;  // the skill's value at level 1
};

TEST(Skills, AnActivationSetsOnlyItsMultiplierForItsDurationThenRechargesAgain) {
  const MultiplierCase cases[] = {
      {SkillType::RapidFire, &Tower::SkillMultipliers::attackSpeedMultiplier, 2.f},
      {SkillType::Shield, &Tower::SkillMultipliers::takeDamageMultiplier, 0.f},
      {SkillType::FastRegeneration, &Tower::SkillMultipliers::regenerationMultiplier, 30.f},
      {SkillType::Luckiness, &Tower::SkillMultipliers::luckinessMultiplier, 50.f},
  };
  const auto allMultipliers = {&Tower::SkillMultipliers::attackSpeedMultiplier, &Tower::SkillMultipliers::takeDamageMultiplier,
                               &Tower::SkillMultipliers::regenerationMultiplier, &Tower::SkillMultipliers::luckinessMultiplier};
  for (const MultiplierCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A fresh world per case keeps spent mana and running recharges from reaching the next skill.
    AbilitiesWorld w;
    auto& skill = w.Equip(c.type, 1.f);
    w.Load();
    SkillEvents events(*w.skills);
    ASSERT_TRUE(w.StepUntilReady(c.type));
    ASSERT_TRUE(w.Click(c.type));

    // 1 is the neutral value, so a multiplier other than the case's own must still read 1.
    for (auto m : allMultipliers) EXPECT_FLOAT_EQ(w.skills->Multipliers().*m, m == c.multiplier ? c.value : 1.f);
    EXPECT_FLOAT_EQ(w.tower->Mana(), 100.f - skill.ManaCost());
    EXPECT_FLOAT_EQ(w.Button(c.type).Readiness(), 0.f);
    EXPECT_FALSE(w.Widget(c.type).Interactable());
    EXPECT_TRUE(w.overlays[static_cast<int>(c.type)]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(w.Effect(c.type).ActiveSelf());
    EXPECT_EQ(events.activated, std::vector<SkillType>{c.type});

    // A 5 s duration is 320 frames: the multiplier holds through frame 319 and is back to 1 on
    // frame 320.
    const int durationFrames = static_cast<int>(skill.Duration() * 64.f);
    w.Step(durationFrames - 1);
    EXPECT_FLOAT_EQ(w.skills->Multipliers().*c.multiplier, c.value);
    EXPECT_TRUE(events.deactivated.empty());
    w.Step();
    for (auto m : allMultipliers) EXPECT_FLOAT_EQ(w.skills->Multipliers().*m, 1.f);
    EXPECT_EQ(events.deactivated, std::vector<SkillType>{c.type});
    EXPECT_FALSE(w.Effect(c.type).ActiveSelf());
    // The next recharge runs its 1 s cooldown of game time from the frame the activation ended.
    w.Step(63);
    EXPECT_FALSE(w.Widget(c.type).Interactable());
    w.Step();
    EXPECT_TRUE(w.Widget(c.type).Interactable());
    // Recharging fully does not fire the skill again; that takes another press.
    EXPECT_EQ(events.activated.size(), 1u);
  }
}

TEST(Skills, ManaEqualToTheCostActivatesWhileLessIsRefusedAndChangesNothing) {
  for (float shortBy : {0.f, 0.01f}) {
    SCOPED_TRACE(shortBy);
    AbilitiesWorld w;
    auto& skill = w.Equip(SkillType::Luckiness, 1.f);
    w.Load();
    SkillEvents events(*w.skills);
    w.Step();
    // Mana set while recharging: at full readiness the button takes the press whatever the mana.
    w.tower->SetMana(skill.ManaCost() - shortBy);
    ASSERT_TRUE(w.StepUntilReady(SkillType::Luckiness));
    // Opened just before the press, so messages logged during loading and recharging do not count.
    engine::LogCapture log;
    ASSERT_TRUE(w.Click(SkillType::Luckiness));
    if (shortBy == 0.f) {
      EXPECT_FLOAT_EQ(w.tower->Mana(), 0.f);
      EXPECT_FLOAT_EQ(w.skills->luckinessMultiplier, 50.f);
      EXPECT_EQ(events.activated.size(), 1u);
      EXPECT_TRUE(log.Texts().empty());
      continue;
    }
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Not enough mana"});
    EXPECT_FLOAT_EQ(w.tower->Mana(), skill.ManaCost() - shortBy);
    EXPECT_FLOAT_EQ(w.skills->luckinessMultiplier, 1.f);
    EXPECT_FLOAT_EQ(w.Button(SkillType::Luckiness).Readiness(), 1.f);
    EXPECT_TRUE(events.activated.empty());
    // From the next mana change on, the button follows the mana.
    w.tower->SetMana(skill.ManaCost() - 1.f);
    EXPECT_FALSE(w.Widget(SkillType::Luckiness).Interactable());
    w.tower->SetMana(skill.ManaCost());
    EXPECT_TRUE(w.Widget(SkillType::Luckiness).Interactable());
  }
}

// The Shield's multiplier is 0, so a hit of 30 takes 30 × 0 = 0 and health stays at 50. Once it
// ends, the same hit leaves 20; health regeneration is pinned to 0, so nothing blurs the figures.
TEST(Skills, WhileTheShieldIsUpTheTowerTakesNoDamage) {
  AbilitiesWorld w;
  abilities_test::FixValue(w.Upgrade("Health"), 50.f);
  w.Equip(SkillType::Shield, 1.f);
  w.Load();
  ASSERT_TRUE(w.StepUntilReady(SkillType::Shield));
  ASSERT_TRUE(w.Click(SkillType::Shield));
  w.tower->TakeDamage(30.f);
  EXPECT_FLOAT_EQ(w.tower->Health(), 50.f);
  w.StepSeconds(5.f);  // the level-1 duration
  w.tower->TakeDamage(30.f);
  EXPECT_FLOAT_EQ(w.tower->Health(), 20.f);
}

// Bow draws seen while stepping: when each began and ended (the release).
struct Draws {
  std::vector<double> starts;
  std::vector<double> releases;
  // Needs at least two releases, which callers assert first.
  double Interval() const { return releases.back() - releases[releases.size() - 2]; }
  // The length of the last draw that ended.
  double LastDraw() const {
    // Takes the latest start before the last release, so a draw still in progress is ignored. With
    // two releases seen, the start between them is sure to have been recorded.
    double start = 0.0;
    for (double s : starts)
      if (s < releases.back()) start = s;
    return releases.back() - start;
  }
  // Compares the tension before and after a step: a change from zero is a start, a return to zero
  // a release, both stamped with the time after the step. A draw already under way when watching
  // begins gives a release without a start.
  void Watch(AbilitiesWorld& w, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64.f); ++i) {
      const bool drawing = w.bow->Tension() > 0.f;
      w.Step();
      const bool now = w.bow->Tension() > 0.f;
      if (!drawing && now) starts.push_back(w.Now());
      if (drawing && !now) releases.push_back(w.Now());
    }
  }
};

TEST(Skills, RapidFireOfTwoHalvesTheWaitBetweenShotsAndTheDrawForItsDuration) {
  constexpr double kSlack = 2.0 / 64.0;  // each wait ends on a whole frame
  AbilitiesWorld w;
  auto& skill = w.Equip(SkillType::RapidFire, 1.f);
  // Long enough to hold the whole measurement: 3 s of settling and 8 s of watching end at 11 s,
  // inside the 12. The 4 s stepped afterwards run past the end.
  skill.StartDuration = 12.f;
  w.Load();
  // The huge health keeps the target alive through all three measurements, so the tower never runs
  // out of something to shoot.
  w.PlaceMob({5.f, 0.f, 0.f}, 1e9f);
  ASSERT_TRUE(w.StepUntilReady(SkillType::RapidFire));
  Draws before;
  before.Watch(w, 6.f);
  ASSERT_GE(before.releases.size(), 2u);
  EXPECT_NEAR(before.Interval(), 2.0, kSlack);
  EXPECT_NEAR(before.LastDraw(), 1.2, kSlack);

  ASSERT_TRUE(w.Click(SkillType::RapidFire));
  w.StepSeconds(3.f);  // shots decided before the press run out
  Draws during;
  during.Watch(w, 8.f);
  ASSERT_GE(during.releases.size(), 6u);
  // Checks each gap rather than just the last one, so a single slow shot while the skill is on
  // fails the test.
  for (std::size_t i = 1; i < during.releases.size(); ++i)
    EXPECT_NEAR(during.releases[i] - during.releases[i - 1], 1.0, kSlack) << i;
  EXPECT_NEAR(during.LastDraw(), 0.6, kSlack);

  w.StepSeconds(4.f);  // the skill ends and the shots under way finish
  Draws after;
  after.Watch(w, 6.f);
  ASSERT_GE(after.releases.size(), 2u);
  EXPECT_NEAR(after.Interval(), 2.0, kSlack);
  EXPECT_NEAR(after.LastDraw(), 1.2, kSlack);
}

TEST(Skills, GameSpeedAndPauseActOnDurationsAndRecharges) {
  AbilitiesWorld w;
  w.Equip(SkillType::RapidFire, 1.f);  // duration 5 s
  w.Load();
  w.world.GetTime().SetTimeScale(2.f);
  w.Step();
  // At scale 2 a frame is worth 2/64 s, so 32 frames fill the 1 s cooldown.
  w.Step(32);  // 1 s of game time in half as many frames
  EXPECT_TRUE(w.Widget(SkillType::RapidFire).Interactable());
  ASSERT_TRUE(w.Click(SkillType::RapidFire));

  w.world.GetTime().SetTimeScale(0.f);
  w.Step(64 * 60);
  EXPECT_FLOAT_EQ(w.skills->attackSpeedMultiplier, 2.f);  // a paused skill stays on

  w.world.GetTime().SetTimeScale(2.f);
  // 159 frames at scale 2 are 4.97 s, just short of the 5 s duration; the pause before them added
  // nothing.
  w.Step(159);
  EXPECT_FLOAT_EQ(w.skills->attackSpeedMultiplier, 2.f);
  w.Step();  // 5 s of game time after 160 frames at speed 2
  EXPECT_FLOAT_EQ(w.skills->attackSpeedMultiplier, 1.f);

  w.world.GetTime().SetTimeScale(0.f);
  w.Step(64 * 60);
  EXPECT_FLOAT_EQ(w.Button(SkillType::RapidFire).Readiness(), 0.f);  // nor does a recharge run
  w.world.GetTime().SetTimeScale(2.f);
  // 33 frames at scale 2 are 1.03 s of game time, past the 1 s cooldown.
  w.Step(33);
  EXPECT_TRUE(w.Widget(SkillType::RapidFire).Interactable());
}

TEST(Skills, AnUnequippedSkillsButtonStaysHiddenWhileItsRechargeRuns) {
  AbilitiesWorld w;
  w.Equip(SkillType::Shield, 1.f);
  for (SkillType type : {SkillType::RapidFire, SkillType::FastRegeneration, SkillType::Luckiness}) {
    w.Skill(type).Level = 1;
    w.Skill(type).StartCooldown = 1.f;
  }
  w.Load();
  // 200 frames run well past the 1 s recharge, so the check covers the frame on which a hidden
  // skill becomes ready, when its button might otherwise appear.
  for (int frame = 0; frame < 200; ++frame) {
    w.Step();
    ASSERT_TRUE(w.Button(SkillType::Shield).GetGameObject().ActiveSelf());
    for (SkillType type : {SkillType::RapidFire, SkillType::FastRegeneration, SkillType::Luckiness})
      ASSERT_FALSE(w.Button(type).GetGameObject().ActiveSelf()) << frame;
  }
  // The hidden button still recharged in full, so hiding it does not stop its recharge.
  EXPECT_FLOAT_EQ(w.Button(SkillType::RapidFire).Readiness(), 1.f);
}

TEST(Skills, RegeneratingManaNeverUnlocksARechargingOrActiveButton) {
  AbilitiesWorld w;
  abilities_test::FixValue(w.Upgrade("ManaRegeneration"), 10.f);
  auto& skill = w.Equip(SkillType::Luckiness, 1.f);  // costs 30, lasts 10 s
  w.Load();
  w.Step();
  // Emptied so that regeneration changes the mana during the whole recharge, the changes that
  // could wrongly unlock the button.
  w.tower->SetMana(0.f);
  for (int frame = 0; frame < 63; ++frame) {
    w.Step();
    ASSERT_FALSE(w.Widget(SkillType::Luckiness).Interactable()) << frame;
  }
  w.Step();
  ASSERT_FLOAT_EQ(w.Button(SkillType::Luckiness).Readiness(), 1.f);
  w.Step();  // the next mana change: 10/s has not reached the cost yet
  EXPECT_LT(w.tower->Mana(), skill.ManaCost());
  EXPECT_FALSE(w.Widget(SkillType::Luckiness).Interactable());
  // Readiness is full already, so this waits for mana alone: from 0 at 10 a second the cost of 30
  // takes about 3 s, of which one has passed.
  ASSERT_TRUE(w.StepUntilReady(SkillType::Luckiness, 5.f));
  EXPECT_GE(w.tower->Mana(), skill.ManaCost());
  ASSERT_TRUE(w.Click(SkillType::Luckiness));
  // These 640 frames cover the 10 s activation. Mana passes the cost again after about 3 s, so for
  // most of this time only the running skill keeps the button locked.
  for (int frame = 0; frame < 64 * 10; ++frame) {
    w.Step();
    ASSERT_FALSE(w.Widget(SkillType::Luckiness).Interactable()) << frame;
  }
}

// The end of a play reloads the record, replacing its skill objects, maybe mid-activation.
TEST(Skills, AnActivationOutlivesARecordLoadAndTheNextRechargeReadsTheLoadedSkill) {
  AbilitiesWorld w;
  auto& skill = w.Equip(SkillType::RapidFire, 1.f);
  skill.StartCooldown = 2.f;
  w.data.SaveGlobalData();  // stored with a 2 s cooldown
  // The stored record keeps 2 s while the live skill has 1 s, so the length of the next recharge
  // tells which of the two was read.
  skill.StartCooldown = 1.f;
  w.Load();
  ASSERT_TRUE(w.StepUntilReady(SkillType::RapidFire));
  ASSERT_TRUE(w.Click(SkillType::RapidFire));
  w.data.LoadGlobalData();
  // A new address shows that the load replaced the object. `skill` refers to the old one, so it is
  // not read from here on.
  ASSERT_NE(&w.Skill(SkillType::RapidFire), &skill);
  w.StepSeconds(5.f);
  EXPECT_FLOAT_EQ(w.skills->attackSpeedMultiplier, 1.f);
  // The loaded 2 s cooldown is 128 frames, and 127 leave the button locked; the old 1 s would have
  // unlocked it after 64.
  w.Step(127);
  EXPECT_FALSE(w.Widget(SkillType::RapidFire).Interactable());
  w.Step();
  EXPECT_TRUE(w.Widget(SkillType::RapidFire).Interactable());
}

}  // namespace
