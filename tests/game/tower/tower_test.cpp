/*
 * Checks the tower's health, mana, death and regeneration, the events raised with them, and the
 * camera shake. Each test works on a fresh TowerWorld, and most step it one frame before they
 * start. Changes come from direct calls or from regeneration during stepped frames, and the
 * results are read from the tower's getters or from event counts. Where regeneration would blur a
 * number, the time scale is set to 0.
 */
#include <gtest/gtest.h>

#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

struct Counts {
  int takeDamage = 0, heal = 0, die = 0, mana = 0;
  // The listeners keep the address of this object, so it must not be copied or moved away while
  // the tower can still raise events.
  void Watch(Tower::Tower& t) {
    t.OnTakeDamage.Add([this] { ++takeDamage; });
    t.OnHeal.Add([this] { ++heal; });
    t.OnDie.Add([this] { ++die; });
    t.OnManaChanged.Add([this] { ++mana; });
  }
};

TEST(Tower, StartsWithFullHealthAndManaFromTheUpgrades) {
  TowerWorld w;
  w.Step();
  EXPECT_FLOAT_EQ(w.tower->Health(), 24.f);
  EXPECT_FLOAT_EQ(w.tower->MaxHealth(), 24.f);
  EXPECT_FLOAT_EQ(w.tower->Mana(), 50.f);
  EXPECT_TRUE(w.tower->IsAlive());
}

struct DamageCase {
  const char* name;
  int reductionLevel;
  float shield;  // the skills' damage multiplier
  float hit;
  float healthAfter;
  bool dies;
};

TEST(Tower, DamageIsReducedByTheUpgradeAndTheShieldAndDeathComesOnceAtZero) {
  // The tower starts each row with 24 health. In the reduction row level 25 holds back 6 of the
  // 10, so 4 arrive and 20 remain. A hit larger than the health must stop at 0, not go negative.
  const DamageCase cases[] = {
      {"plain", 0, 1.f, 10.f, 14.f, false},
      {"reduction 0.6 removes 4 of 10", 25, 1.f, 10.f, 20.f, false},
      {"shield takes nothing", 0, 0.f, 10.f, 24.f, false},
      {"exactly the health", 0, 1.f, 24.f, 0.f, true},
      {"more than the health", 0, 1.f, 500.f, 0.f, true},
  };
  for (const DamageCase& c : cases) {
    TowerWorld w;
    w.Step();
    w.SetLevel("DamageReduction", c.reductionLevel);
    w.skills->takeDamageMultiplier = c.shield;
    w.world.GetTime().SetTimeScale(0.f);  // no regeneration between hit and check
    Counts n;
    n.Watch(*w.tower);
    w.tower->TakeDamage(c.hit);
    EXPECT_NEAR(w.tower->Health(), c.healthAfter, 1e-5f) << c.name;
    // The event counts hits, not lost health: it is raised once even when the shield brings the
    // damage to 0.
    EXPECT_EQ(n.takeDamage, 1) << c.name;
    EXPECT_EQ(n.die, c.dies ? 1 : 0) << c.name;
    EXPECT_EQ(w.tower->IsAlive(), !c.dies) << c.name;
  }
}

TEST(Tower, ADeadTowerIgnoresDamageHealingDeathAndRegeneration) {
  TowerWorld w;
  w.Step();
  w.tower->TakeDamage(100.f);
  Counts n;
  n.Watch(*w.tower);
  w.tower->SetMana(10.f);
  // SetMana works on a dead tower and raises its event, so that call is cleared here; the sum
  // below then holds only what the ignored calls and the 30 frames add.
  n.mana = 0;
  w.tower->TakeDamage(1.f);
  w.tower->Heal(5.f);
  w.tower->Die();
  w.Step(30);
  EXPECT_EQ(n.takeDamage + n.heal + n.die + n.mana, 0);
  EXPECT_FLOAT_EQ(w.tower->Health(), 0.f);
  EXPECT_FLOAT_EQ(w.tower->Mana(), 10.f);
}

TEST(Tower, DieRaisesOnDieOnce) {
  TowerWorld w;
  Counts n;
  n.Watch(*w.tower);
  w.tower->Die();
  w.tower->Die();
  EXPECT_EQ(n.die, 1);
  EXPECT_FALSE(w.tower->IsAlive());
}

TEST(Tower, ListenersOfDamageAndHealingSeeTheHealthBeforeTheChange) {
  TowerWorld w;
  w.Step();
  w.world.GetTime().SetTimeScale(0.f);
  std::vector<float> seen;
  // The event comes before the change. The hit of 10 is announced at 24 and leaves 14; the heal of
  // 3 is announced at 14 and leaves 17.
  w.tower->OnTakeDamage.Add([&] { seen.push_back(w.tower->Health()); });
  w.tower->OnHeal.Add([&] { seen.push_back(w.tower->Health()); });
  w.tower->TakeDamage(10.f);
  w.tower->Heal(3.f);
  EXPECT_EQ(seen, (std::vector<float>{24.f, 14.f}));
  EXPECT_FLOAT_EQ(w.tower->Health(), 17.f);
}

TEST(Tower, HealingStopsAtMaxHealthAndABoughtHealthLevelIsRegeneratedTowards) {
  TowerWorld w;
  w.Step();
  w.tower->Heal(100.f);
  EXPECT_FLOAT_EQ(w.tower->Health(), 24.f);
  // Buying a level lifts only the ceiling from 24 to 36; the missing 12 must be regenerated.
  w.Upgrade("Health").UpgradeLevel();  // max health 36
  EXPECT_FLOAT_EQ(w.tower->MaxHealth(), 36.f);
  EXPECT_FLOAT_EQ(w.tower->Health(), 24.f);
  // 0.5 health a second: 4 s bring 2 more.
  w.StepSeconds(4.f);
  EXPECT_NEAR(w.tower->Health(), 26.f, 1e-3f);
}

TEST(Tower, RegenerationRaisesOnHealEveryFrameAndFollowsGameSpeedAndTheSkill) {
  TowerWorld w;
  w.Step();
  w.world.GetTime().SetTimeScale(0.f);
  w.tower->TakeDamage(20.f);  // health 4
  Counts n;
  n.Watch(*w.tower);
  w.Step(60);
  EXPECT_FLOAT_EQ(w.tower->Health(), 4.f);  // paused: no healing, but the call is made
  EXPECT_EQ(n.heal, 60);
  w.world.GetTime().SetTimeScale(2.f);
  w.StepSeconds(1.f);  // 2 s of game time at 0.5/s
  EXPECT_NEAR(w.tower->Health(), 5.f, 1e-3f);
  // One second at double speed is 2 s of game time: 2 x 0.5 x 3 adds 3 health, from 5 to 8.
  w.skills->regenerationMultiplier = 3.f;
  w.StepSeconds(1.f);
  EXPECT_NEAR(w.tower->Health(), 8.f, 1e-3f);
}

TEST(Tower, ManaRegeneratesOnlyBelowItsMaximumRaisingOnManaChangedEachFrame) {
  TowerWorld w;
  w.Step();
  Counts n;
  n.Watch(*w.tower);
  w.Step(30);
  EXPECT_EQ(n.mana, 0);  // full: no writes
  w.tower->SetMana(49.9f);
  EXPECT_EQ(n.mana, 1);
  // 0.5 mana a second: 0.1 takes 12 frames; every one of them writes.
  w.Step(30);
  EXPECT_FLOAT_EQ(w.tower->Mana(), 50.f);
  // One event from the setter and 12 from regeneration; the other 18 of the 30 frames find the
  // mana full and raise nothing.
  EXPECT_EQ(n.mana, 1 + 12);
}

TEST(Tower, ManaSetterClampsAndAlwaysRaises) {
  TowerWorld w;
  Counts n;
  n.Watch(*w.tower);
  w.tower->SetMana(-5.f);
  EXPECT_FLOAT_EQ(w.tower->Mana(), 0.f);
  w.tower->SetMana(1000.f);
  EXPECT_FLOAT_EQ(w.tower->Mana(), 50.f);
  // Writing the value it already has still counts as the third event.
  w.tower->SetMana(50.f);
  EXPECT_EQ(n.mana, 3);
}

TEST(Tower, AHigherManaMaximumKeepsTheManaAndRegeneratesUpToIt) {
  TowerWorld w;
  w.Step();
  // The new maximum does not fill the mana: it stays at 50, then 2 s at 0.5 a second bring it to
  // 51.
  w.Upgrade("MaxMana").UpgradeLevel();  // 75
  EXPECT_FLOAT_EQ(w.tower->Mana(), 50.f);
  w.StepSeconds(2.f);
  EXPECT_NEAR(w.tower->Mana(), 51.f, 1e-3f);
}

TEST(Tower, ShakeCameraEmitsAnImpulseOnTheCamera) {
  TowerWorld w;
  w.Step();
  EXPECT_FALSE(w.impulse->IsShaking());
  w.tower->ShakeCamera(2.f);
  EXPECT_TRUE(w.impulse->IsShaking());
}

}  // namespace
