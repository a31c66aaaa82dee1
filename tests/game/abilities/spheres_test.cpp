/*
 * Checks a ring of spheres, from how many are shown and how fast the ring turns to what a sphere
 * does to a mob it touches. A test fixes upgrade values before Load, then steps the world and
 * reads the ring, the mob and the player's ingots and money. The hit tests built on HitWorld hold
 * the ring still and call OnTriggerEnter themselves, so a hit there depends on neither the turn
 * nor a physics contact. The last test joins both halves and lets the turning ring run into a mob.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/text3d.h"
#include "tests/game/abilities/abilities_world.h"

namespace {

using abilities_test::AbilitiesWorld;
using abilities_test::FixValue;

float RingHeading(const AbilitiesWorld& w) {
  // Adding a full turn before fmod brings a negative heading into the range from 0 up to 360, so
  // -90 reads as 270 while 0 stays 0.
  const float h = std::fmod(engine::HeadingDegrees(w.ring->GetTransform().Forward()) + 360.f, 360.f);
  return h;
}

// Collects the indices in rising order, so a plain list comparison also notices a gap or a wrong
// sphere, not just a wrong number of them.
std::vector<int> Shown(const AbilitiesWorld& w) {
  std::vector<int> shown;
  for (int i = 0; i < AbilitiesWorld::kSpheres; ++i)
    if (w.sphereParts[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf()) shown.push_back(i);
  return shown;
}

TEST(RotatingSpheres, ShowsAsManySpheresAsTheCountAndTurnsAtTheSpeed) {
  struct Case {
    float count;
    float speed;
    // For a count of 2.5 the indices 0, 1 and 2 all lie below the value and are shown, while the
    // activated count is 2.
    std::vector<int> shown;
    int activated;
    float headingAfterOneSecond;
  };
  const Case cases[] = {
      {0.f, 30.f, {}, 0, 0.f},  // nothing shown, and the ring stands still
      {3.f, 30.f, {0, 1, 2}, 3, 30.f},
      // The shown spheres follow the value itself, the count its rounding (ties to even).
      {2.5f, 30.f, {0, 1, 2}, 2, 30.f},
      {8.f, 45.f, {0, 1, 2, 3, 4, 5, 6, 7}, 8, 45.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    AbilitiesWorld w;
    FixValue(w.Upgrade("SpheresCount"), c.count);
    FixValue(w.Upgrade("SpheresSpeed"), c.speed);
    w.Load();
    EXPECT_EQ(Shown(w), c.shown);
    EXPECT_EQ(w.spheres->SpheresActivated(), c.activated);
    // Sixty-four steps make one second of game time, so a ring at 45 degrees a second ends at
    // heading 45.
    w.Step(64);
    EXPECT_NEAR(RingHeading(w), c.headingAfterOneSecond, 0.01f);
  }
}

TEST(RotatingSpheres, APurchaseDuringThePlayChangesTheRingAtOnce) {
  AbilitiesWorld w;  // catalogue upgrades: no sphere, 10 degrees a second
  w.Load();
  w.Step();
  EXPECT_TRUE(Shown(w).empty());
  w.Upgrade("SpheresCount").UpgradeLevel();
  // No step runs between the purchase and this check, so the ring must react to the upgrade itself
  // and not to the next frame.
  EXPECT_EQ(Shown(w), std::vector<int>{0});
  EXPECT_FLOAT_EQ(w.spheres->RotationSpeed(), 10.f);
  w.Upgrade("SpheresSpeed").UpgradeLevel();
  EXPECT_FLOAT_EQ(w.spheres->RotationSpeed(), 20.f);
  // The turn is taken as a difference from here. The ring has hardly turned yet, so 20 more
  // degrees cannot cross the point where RingHeading wraps to 0.
  const float before = RingHeading(w);
  w.Step(64);
  EXPECT_NEAR(RingHeading(w) - before, 20.f, 0.01f);
}

TEST(RotatingSpheres, GameSpeedScalesTheTurnAndAPauseHoldsIt) {
  for (float scale : {2.f, 0.f}) {
    AbilitiesWorld w;
    FixValue(w.Upgrade("SpheresCount"), 1.f);
    FixValue(w.Upgrade("SpheresSpeed"), 20.f);
    w.Load();
    w.world.GetTime().SetTimeScale(scale);
    // The same 64 frames turn the ring by 20 × 2 = 40 degrees at double speed and by 0 in a pause.
    w.Step(64);
    EXPECT_NEAR(RingHeading(w), 20.f * scale, 0.01f) << scale;
  }
}

struct HitWorld : AbilitiesWorld {
  HitWorld() {
    FixValue(Upgrade("SpheresCount"), 8.f);
    // With speed 0 the spheres stay where they start, which keeps the headings given for sphere 2
    // below true through a whole test.
    FixValue(Upgrade("SpheresSpeed"), 0.f);
    FixValue(Upgrade("Damage"), 5.f);
    FixValue(Upgrade("IronIngotsForKill"), 1.5f);
    FixValue(Upgrade("CoinsForKill"), 2.f);
    Load();
    Step();
  }
  // Sphere 2 sits at heading 90 and faces along the ring, heading 180.
  Sphere& Hitter() { return *sphereParts[2]; }
  engine::ParticleEffect& Particle() { return *sphereParticles[2]; }
};

TEST(Sphere, AHitThatDoesNotKillOnlyHurtsTheMobAndPlaysTheParticle) {
  HitWorld w;
  auto& mob = w.PlaceMob({20.f, 0.f, 0.f}, 12.f);
  w.Hitter().OnTriggerEnter(*mob.GetComponent<engine::Collider>());
  // 12 health less 5 damage leaves 7, so the mob lives and no text, coins or reward may appear.
  EXPECT_FLOAT_EQ(mob.Health(), 7.f);
  EXPECT_TRUE(w.Particle().IsPlaying());
  EXPECT_EQ(w.CountObjects("damage(Clone)"), 0);
  EXPECT_EQ(w.CountObjects("coins(Clone)"), 0);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 0.f);
  EXPECT_FLOAT_EQ(w.data.Money(), 0.f);
}

TEST(Sphere, AKillingBlowPaysTheRewardsFloatsTheDamageAndThrowsCoinsAlongTheSpheresHeading) {
  HitWorld w;
  auto& mob = w.PlaceMob({20.f, 0.f, 0.f}, 5.f, 2.f, 3.f);  // health equal to the damage
  int ingotChanges = 0;
  w.data.OnIngotsChanged.Add([&] { ++ingotChanges; });
  w.Hitter().OnTriggerEnter(*mob.GetComponent<engine::Collider>());
  EXPECT_TRUE(mob.IsDead());
  EXPECT_FLOAT_EQ(w.data.Ingots(), 3.f);  // 2 × 1.5
  EXPECT_FLOAT_EQ(w.data.Money(), 6.f);   // 3 × 2
  EXPECT_EQ(ingotChanges, 1);
  EXPECT_TRUE(w.Particle().IsPlaying());
  EXPECT_EQ(w.tower->mobsKilled, 0);  // the tower counts only the targets of its shots

  engine::GameObject* text = w.scene->Find("damage(Clone)");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(glm::distance(text->GetTransform().Position(), engine::Vec3(20.f, 0.f, 0.f)), 0.f, 1e-4f);
  auto texts = text->GetComponentsInChildren<engine::Text3D>(true);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->GetText(), "-5");
  EXPECT_EQ(texts[1]->GetText(), "+3.0");
  engine::GameObject* coins = w.scene->Find("coins(Clone)");
  ASSERT_NE(coins, nullptr);
  EXPECT_NEAR(engine::AngleDegrees(coins->GetTransform().Rotation(), engine::HeadingRotation(180.f)), 0.f, 0.01f);
  // A kill shows the ingots once the damage has risen and faded.
  w.StepSeconds(2.2f);
  // The text pointers were fetched before the wait, so the floating text has to outlive these 2.2
  // seconds for this line to be valid.
  EXPECT_TRUE(texts[1]->GetGameObject().ActiveSelf());
}

TEST(Sphere, PassingThroughADeadMobOrSomethingElseDoesNothing) {
  HitWorld w;
  auto& mob = w.PlaceMob({20.f, 0.f, 0.f}, 5.f);
  // The mob dies without a sphere's help, so any reward or text found below could come only from
  // the touch that follows.
  mob.Die();
  w.Hitter().OnTriggerEnter(*mob.GetComponent<engine::Collider>());
  w.Hitter().OnTriggerEnter(*w.tower->GetComponent<engine::Collider>());
  EXPECT_FALSE(w.Particle().IsPlaying());
  EXPECT_EQ(w.CountObjects("damage(Clone)"), 0);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 0.f);
  EXPECT_FLOAT_EQ(w.data.Money(), 0.f);
}

TEST(Sphere, TheTurningRingHitsAMobInItsPathOncePerPassOfEachSphere) {
  AbilitiesWorld w;
  FixValue(w.Upgrade("SpheresCount"), 2.f);  // spheres at headings 0 and 45
  FixValue(w.Upgrade("SpheresSpeed"), 90.f);
  FixValue(w.Upgrade("Damage"), 1.f);
  FixValue(w.Upgrade("Range"), 1.f);  // the tower's own arrows stay out of it
  w.Load();
  // On the ring at heading 180, clear of both spheres at first.
  const float r = AbilitiesWorld::kRingRadius;
  auto& mob = w.PlaceMob({0.f, 0.f, -r}, 100.f);
  w.StepSeconds(1.f);  // the first sphere is still 90 degrees short
  EXPECT_FLOAT_EQ(mob.Health(), 100.f);
  // At 90 degrees a second the spheres reach the mob after 2 and 1.5 seconds, and at 3 seconds
  // they stand at 270 and 315. Each has taken 1 health.
  w.StepSeconds(2.f);  // both have passed
  EXPECT_FLOAT_EQ(mob.Health(), 98.f);
  // Four seconds are a full 360 degrees, so the passes at 5.5 and 6 seconds bring 98 down to 96.
  w.StepSeconds(4.f);  // one more turn each
  EXPECT_FLOAT_EQ(mob.Health(), 96.f);
}

}  // namespace
