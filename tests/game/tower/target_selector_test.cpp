/*
 * Checks how the tower's selector lists mobs that enter its trigger, picks one of them, and sizes
 * the trigger, the range ring and the camera from the Range upgrade. The Selector tests run after
 * the first sizing and with the tower dead, so no shot disturbs the list. The Range tests begin
 * before that sizing and follow it in time. Physics reports entries during a step, so a placed or
 * moved mob needs one before the list is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::PlaceMob;
using testing_world::TowerWorld;

// A world whose selector has sized the range and shoots at nothing (the tower is dead).
class Selector : public ::testing::Test {
 protected:
  // The wait passes the sizing at 0.1 s, so the trigger already has radius 13 when a test places
  // its first mob.
  void SetUp() override {
    w.StepSeconds(0.2f);
    w.tower->Die();
  }
  // Places the mob and lets physics see it enter before anything else comes.
  Mob::MeleeMob& Enter(engine::Vec3 at) {
    Mob::MeleeMob& mob = PlaceMob(w, at);
    w.Step();
    return mob;
  }
  void MoveTo(Mob::Mob& mob, engine::Vec3 at) {
    mob.GetTransform().SetPosition(at);
    w.Step();
  }
  // Counts duplicates, since a mob gets one listing for each entry.
  int Listings(Mob::Mob& mob) const {
    int n = 0;
    for (const auto& t : w.selector->Targets()) n += t.Get() == &mob ? 1 : 0;
    return n;
  }
  TowerWorld w;
};

TEST_F(Selector, NothingListedMeansNoTargetInRangeAndNoChoice) {
  EXPECT_FALSE(w.selector->IsAnyTargetInRange());
  EXPECT_EQ(w.selector->ChooseTarget(), nullptr);
  Enter({40.f, 0.f, 0.f});  // outside the range of 13
  EXPECT_FALSE(w.selector->IsAnyTargetInRange());
}

TEST_F(Selector, TheClosestMobIsChosenAndATieGoesToTheEarlierEntry) {
  auto& far = Enter({10.f, 0.f, 0.f});
  auto& tieFirst = Enter({0.f, 0.f, 6.f});
  auto& tieSecond = Enter({-6.f, 0.f, 0.f});
  auto& farther = Enter({0.f, 0.f, -12.f});
  EXPECT_EQ(w.selector->ChooseTarget(), &tieFirst);
  w.selector->IgnoreTarget(&tieFirst);
  EXPECT_EQ(w.selector->ChooseTarget(), &tieSecond);
  // Moving closer after entry counts: the distance is measured at the choice.
  MoveTo(farther, {0.f, 0.f, -3.f});
  EXPECT_EQ(w.selector->ChooseTarget(), &farther);
  EXPECT_EQ(Listings(far), 1);
}

TEST_F(Selector, TheBaseStrategyTakesTheFirstEntry) {
  // Overrides nothing, so the base class makes the choice: the mob at 10 wins over the one at 3
  // because it entered first.
  struct First : Strategies::Choosing::ChooseTargetStrategy {};
  auto& early = Enter({10.f, 0.f, 0.f});
  Enter({3.f, 0.f, 0.f});
  First first;
  EXPECT_EQ(first.ChooseTarget(*w.selector, w.selector->Targets()), &early);
  EXPECT_EQ(first.ChooseTarget(*w.selector, {}), nullptr);
}

TEST_F(Selector, AMobThatLeftStaysListedAndIsListedAgainOnReentry) {
  auto& mob = Enter({5.f, 0.f, 0.f});
  MoveTo(mob, {30.f, 0.f, 0.f});  // knocked out of the volume
  EXPECT_EQ(Listings(mob), 1);
  EXPECT_EQ(w.selector->ChooseTarget(), &mob);
  MoveTo(mob, {5.f, 0.f, 0.f});
  EXPECT_EQ(Listings(mob), 2);

  // IgnoreTarget drops one listing; a mob that is not listed is left alone.
  auto& other = PlaceMob(w, {50.f, 0.f, 0.f});
  w.selector->IgnoreTarget(&other);
  w.selector->IgnoreTarget(nullptr);
  w.selector->IgnoreTarget(&mob);
  EXPECT_EQ(Listings(mob), 1);
  MoveTo(mob, {30.f, 0.f, 0.f});
  MoveTo(mob, {5.f, 0.f, 0.f});
  MoveTo(mob, {30.f, 0.f, 0.f});
  MoveTo(mob, {5.f, 0.f, 0.f});
  // IgnoreTarget left one listing and the two returns add one each; the exits take none away.
  EXPECT_EQ(Listings(mob), 3);

  // Death removes every listing, one per attached handler, and nothing else.
  auto& bystander = Enter({0.f, 0.f, 7.f});
  mob.Die();
  EXPECT_EQ(Listings(mob), 0);
  EXPECT_EQ(Listings(bystander), 1);
  EXPECT_EQ(w.selector->ChooseTarget(), &bystander);
}

TEST_F(Selector, AnIgnoredMobIsListedAgainWhenItEntersAgain) {
  auto& mob = Enter({5.f, 0.f, 0.f});
  w.selector->IgnoreTarget(&mob);
  EXPECT_FALSE(w.selector->IsAnyTargetInRange());
  // The mob goes out and back because a listing comes from entering the trigger, not from being
  // inside it.
  MoveTo(mob, {30.f, 0.f, 0.f});
  MoveTo(mob, {5.f, 0.f, 0.f});
  EXPECT_EQ(w.selector->ChooseTarget(), &mob);
}

TEST_F(Selector, AColliderWithoutAMobIsNotListed) {
  engine::GameObject& rock = w.scene->CreateObject("rock");
  rock.GetTransform().SetPosition({4.f, 0.f, 0.f});
  rock.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
  w.Step();
  EXPECT_FALSE(w.selector->IsAnyTargetInRange());
}

// --- range sizing -----------------------------------------------------------------------------

class Range : public ::testing::Test {
 protected:
  Range() {
    circle = &w.scene->CreateObject("ring");
    w.selector->Configure({circle, 25.f, 35.f});
  }
  float Radius() const { return w.tower->GetComponent<engine::Collider>()->Radius(); }
  float Ring() const { return circle->GetTransform().LocalScale().x; }
  float Camera() const { return w.camera->OrthographicSize(); }
  void Buy(int levels) {
    for (int i = 0; i < levels; ++i) w.Upgrade("Range").UpgradeLevel();
  }
  TowerWorld w;
  engine::GameObject* circle = nullptr;
};

TEST_F(Range, TheTriggerIsSizedATenthOfASecondAfterEnabling) {
  // Starts the camera away from 25, so the later check proves that the sizing moved it.
  w.camera->SetOrthographicSize(40.f);
  w.StepSeconds(0.05f);
  EXPECT_FLOAT_EQ(Radius(), 1.f);  // the scene's own capsule, still solid
  EXPECT_FALSE(w.tower->GetComponent<engine::Collider>()->IsTrigger());
  w.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Radius(), 13.f);
  EXPECT_TRUE(w.tower->GetComponent<engine::Collider>()->IsTrigger());
  w.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Ring(), 13.f);
  EXPECT_FLOAT_EQ(Camera(), 25.f);
}

struct RangeCase {
  int levels;
  float radius;
  float cameraSize;
};

TEST_F(Range, BuyingGrowsTheTriggerAtOnceAndTheRingAndCameraOverHalfASecond) {
  // The camera grows in proportion to the radius, from 25 at 13 to 35 at 18: a radius of 16 is 3/5
  // of the way, so 25 + 0.6 * 10 = 31.
  const RangeCase cases[] = {{5, 14.5f, 28.f}, {10, 16.f, 31.f}, {15, 18.f, 35.f}};
  w.StepSeconds(1.f);
  for (const RangeCase& c : cases) {
    w.Upgrade("Range").Level = 0;
    // Level is set directly, so the event is raised by hand to bring the selector back to radius
    // 13; the second that follows lets ring and camera settle before the next purchase.
    w.Upgrade("Range").OnUpgrade.Raise();
    w.StepSeconds(1.f);
    const float ringBefore = Ring();
    const float cameraBefore = Camera();
    Buy(c.levels);
    EXPECT_NEAR(Radius(), c.radius, 1e-4f) << c.levels;
    // Halfway through the half second both must lie between their old and new sizes, which an
    // instant jump would fail.
    w.StepSeconds(0.25f);
    EXPECT_GT(Ring(), ringBefore + 0.1f) << c.levels;
    EXPECT_LT(Ring(), c.radius - 0.1f) << c.levels;
    EXPECT_GT(Camera(), cameraBefore + 0.1f) << c.levels;
    EXPECT_LT(Camera(), c.cameraSize - 0.1f) << c.levels;
    w.StepSeconds(0.3f);
    EXPECT_NEAR(Ring(), c.radius, 1e-4f) << c.levels;
    EXPECT_NEAR(Camera(), c.cameraSize, 1e-3f) << c.levels;
  }
}

TEST_F(Range, MobsBeyondTheOldRadiusEnterOnceItGrows) {
  w.StepSeconds(0.2f);
  w.tower->Die();
  // The mob stands still throughout, so it is the growing trigger that makes it enter.
  auto& mob = PlaceMob(w, {16.f, 0.f, 0.f});
  w.Step();
  EXPECT_FALSE(w.selector->IsAnyTargetInRange());
  Buy(25);
  w.Step();
  EXPECT_EQ(w.selector->ChooseTarget(), &mob);
}

TEST_F(Range, DisablingBeforeTheFirstSizingLeavesNoSubscriptionAndReenablingSizesAgain) {
  w.StepSeconds(0.05f);
  w.selector->SetEnabled(false);
  w.StepSeconds(0.5f);
  Buy(10);
  w.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Radius(), 1.f);

  w.selector->SetEnabled(true);
  w.StepSeconds(0.2f);
  // 16 is the radius for the ten levels bought while disabled: enabling sizes from the current
  // level, so the missed purchases still count.
  EXPECT_NEAR(Radius(), 16.f, 1e-4f);
  w.selector->SetEnabled(false);
  // Five more make fifteen levels, which would give 18 if the purchase were heard.
  Buy(5);
  EXPECT_NEAR(Radius(), 16.f, 1e-4f);  // disabled: purchases no longer reach it
}

}  // namespace
