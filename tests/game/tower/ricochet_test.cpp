#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::FixValue;
using testing_world::PlaceMob;
using testing_world::TowerWorld;

// Every shot ricochets, no hit is critical and the tower does not regenerate.
void Prepare(TowerWorld& w) {
  FixValue(w.Upgrade("RicochetChance"), 1.f);
  w.skills->luckinessMultiplier = 0.f;
  w.skills->regenerationMultiplier = 0.f;
}

void StepUntilReleased(TowerWorld& w) {
  for (int i = 0; i < 600 && w.scene->FindComponents<Arrow>().empty(); ++i) w.Step();
  ASSERT_FALSE(w.scene->FindComponents<Arrow>().empty());
}

int Count(TowerWorld& w, const std::string& name) {
  return static_cast<int>(std::count_if(w.scene->Objects().begin(), w.scene->Objects().end(),
                                        [&](const auto& o) { return o->Name() == name && !o->IsDestroyed(); }));
}

class Ricochet : public ::testing::Test {
 protected:
  Ricochet() { Prepare(w); }
  // Names of the mobs in the order they are struck (by damage or by a killing blow).
  void Watch(Mob::Mob& mob, std::string name) {
    mob.OnTakeDamage.Add([this, name] { struck.push_back(name); });
    mob.OnDie.Add([this, name] { struck.push_back(name + " dies"); });
  }
  // Steps, noting each arrow once, as it first appears.
  void StepNotingArrows(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      for (Arrow* a : w.scene->FindComponents<Arrow>()) {
        bool known = false;
        for (const auto& s : seen) known = known || s.Get() == a;
        if (known) continue;
        seen.emplace_back(a);
        arrows.push_back({a->AimPoint(), a->GetTransform().Forward()});
      }
      w.Step();
    }
  }

  struct Launch {
    engine::Vec3 aim;
    engine::Vec3 forward;
  };
  TowerWorld w;
  std::vector<std::string> struck;
  std::vector<engine::Ref<Arrow>> seen;
  std::vector<Launch> arrows;
};

TEST_F(Ricochet, BouncesGoNearestToTheTowerFirstEachMobOnceFromTargetToTarget) {
  auto& first = PlaceMob(w, {5.f, 0.f, 0.f});
  Watch(first, "first");
  // Out of every range until the first arrow is under way: the chain finds them when it lands.
  auto& a = PlaceMob(w, {0.f, 0.f, 40.f});
  auto& b = PlaceMob(w, {0.f, 0.f, -40.f});
  auto& c = PlaceMob(w, {-40.f, 0.f, 0.f}, 5.f, 3.f);
  auto& outside = PlaceMob(w, {40.f, 0.f, 40.f});
  // A second collider on the "Mobs" layer lists b twice among the candidates.
  b.GetGameObject().AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.3f), true);
  Watch(a, "a");
  Watch(b, "b");
  Watch(c, "c");
  Watch(outside, "outside");
  StepUntilReleased(w);
  seen.emplace_back(w.scene->FindComponents<Arrow>().front());
  const engine::Vec3 at[] = {{0.f, 0.f, -1.f}, {-1.5f, 0.f, 0.f}, {0.f, 0.f, 1.8f}, {2.8f, 0.f, 0.f}};
  c.GetTransform().SetPosition(at[2]);
  a.GetTransform().SetPosition(at[0]);
  outside.GetTransform().SetPosition(at[3]);
  b.GetTransform().SetPosition(at[1]);
  StepNotingArrows(1.f);

  // The mob at 2.8 stays clear of the sphere of 2 even with its collider's 0.5.
  // The first step strikes the shot's target before the shot's own damage lands.
  const std::vector<std::string> expected = {"first", "first", "a", "b", "c dies"};
  EXPECT_EQ(struck, expected);
  EXPECT_FLOAT_EQ(first.Health(), 990.f);
  EXPECT_FLOAT_EQ(a.Health(), 995.f);
  EXPECT_FLOAT_EQ(b.Health(), 995.f);
  EXPECT_FLOAT_EQ(outside.Health(), 1000.f);

  // Each bounce arrow starts at the previous target and aims 2 units above the next.
  ASSERT_EQ(arrows.size(), 3u);
  const engine::Vec3 from[] = {{5.f, 0.f, 0.f}, at[0], at[1]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(engine::Distance(arrows[i].aim, at[i] + engine::Vec3(0.f, 2.f, 0.f)), 0.f, 1e-4f) << i;
    EXPECT_NEAR(engine::Distance(arrows[i].forward, glm::normalize(at[i] - from[i])), 0.f, 1e-4f) << i;
  }
  // The shot's number and one per bounce; the first step shows none.
  EXPECT_EQ(w.scene->FindComponents<DamageText>().size(), 4u);
  // Only c's bounce was predicted to kill: its reward and burst, and no count (no shot aimed at it).
  EXPECT_FLOAT_EQ(w.data.Money(), 3.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 1.f);
  EXPECT_EQ(Count(w, "coins(Clone)"), 1);
  EXPECT_EQ(w.tower->mobsKilled, 0);
}

// The same mob killed by the shot alone or by the chain's first strike pays the same: its rewards
// times the factors, not rounded.
TEST(RicochetFirstStep, AKillPaysWhatThePlainShotWouldAndTheShotItselfDoesNothing) {
  for (float coinsForKill : {1.5f, 2.5f, 3.4f}) {
    float paid[2] = {0.f, 0.f};
    for (bool ricochet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "factor " << coinsForKill << ", ricochet " << ricochet);
      TowerWorld w;
      Prepare(w);
      FixValue(w.Upgrade("RicochetChance"), ricochet ? 1.f : 0.f);
      FixValue(w.Upgrade("CoinsForKill"), coinsForKill);
      FixValue(w.Upgrade("Vampirism"), 0.1f);
      FixValue(w.Upgrade("FreezeChance"), 1.f);
      w.Step();
      w.tower->TakeDamage(10.f);
      // 4 health against shots of 5: the shot is decided as a kill; with a ricochet the first
      // strike kills before the shot's own damage.
      auto& mob = PlaceMob(w, {5.f, 0.f, 0.f}, 4.f, 3.f);
      StepUntilReleased(w);
      w.StepSeconds(0.5f);
      EXPECT_TRUE(mob.IsDead());
      paid[ricochet] = w.data.Money();
      EXPECT_FLOAT_EQ(w.data.Money(), 3.f * coinsForKill);
      EXPECT_FLOAT_EQ(w.data.Ingots(), 1.f);
      EXPECT_EQ(w.tower->mobsKilled, 1);
      // The shot's own number only.
      EXPECT_EQ(w.scene->FindComponents<DamageText>().size(), 1u);
      if (ricochet) {
        EXPECT_FLOAT_EQ(w.tower->Health(), 14.f) << "no healing from either strike";
        EXPECT_FALSE(mob.IsFrozen());
      }
    }
    EXPECT_FLOAT_EQ(paid[1], paid[0]) << coinsForKill;
  }
}

// A bounce decided as a kill pays nothing when something else killed the mob first: each mob
// is paid for once, by the blow that kills it.
TEST(RicochetBounce, AMobKilledBeforeTheBounceLandsIsNotPaidForAgain) {
  TowerWorld w;
  Prepare(w);
  PlaceMob(w, {5.f, 0.f, 0.f});
  auto& weak = PlaceMob(w, {0.f, 0.f, 40.f}, 4.f, 3.f);
  StepUntilReleased(w);
  weak.GetTransform().SetPosition({0.f, 0.f, -1.f});  // for the chain, not for the shot
  engine::Ref<Arrow> shot(w.scene->FindComponents<Arrow>().front());
  for (int i = 0; i < 120 && shot; ++i) w.Step();
  ASSERT_FALSE(shot);
  ASSERT_EQ(w.scene->FindComponents<Arrow>().size(), 1u) << "the bounce at the weak mob";
  weak.TakeDamage(100.f);  // not by the tower: no one pays
  w.StepSeconds(1.f);
  EXPECT_TRUE(weak.IsDead());
  EXPECT_FLOAT_EQ(w.data.Money(), 0.f);
  EXPECT_FLOAT_EQ(w.data.Ingots(), 0.f);
  EXPECT_EQ(Count(w, "coins(Clone)"), 0);
}

}  // namespace

namespace {

// Frames of a tenth of a second at game speeds 1 to 8, whole or split as the game splits them:
// arrows land within one step of their launch.
TEST(RicochetAtLongFrames, EveryLandedShotHitsAndEveryChainEnds) {
  struct Case {
    float maxStep;
    float speed;
    bool quiver;
  };
  std::vector<Case> cases;
  for (bool quiver : {false, true})
    for (float maxStep : {0.f, engine::World::kMaxStep})
      for (float speed : {1.f, 2.f, 4.f, 6.f, 8.f}) cases.push_back({maxStep, speed, quiver});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bound " << c.maxStep << ", speed " << c.speed << ", quiver " << c.quiver);
    TowerWorld w;
    Prepare(w);
    if (c.quiver) w.UseQuiver();
    w.world.SetMaxStep(c.maxStep);
    w.world.GetTime().SetTimeScale(c.speed);
    std::vector<Mob::MeleeMob*> mobs;
    for (float d : {1.6f, 1.7f, 1.8f, 1.9f}) mobs.push_back(&PlaceMob(w, {d, 0.f, 0.f}, 8.f));
    int strikes = 0;
    for (Mob::MeleeMob* mob : mobs) {
      mob->OnTakeDamage.Add([&] { ++strikes; });
      mob->OnDie.Add([&] { ++strikes; });
    }
    for (int i = 0; i < 200; ++i) w.world.Step(0.1f);
    for (Mob::MeleeMob* mob : mobs) EXPECT_TRUE(mob->IsDead());
    EXPECT_EQ(strikes, 8);  // two strikes of 5 on each mob of 8
    // Only the shooting timer is left: no chain waits for an arrow that landed unheard.
    EXPECT_EQ(w.scene->Tasks().RunningCount(w.tower), 1u);
  }
}

}  // namespace

namespace {

// A bounce arrow removed before it lands (its scene going) ends the chain that waits for it.
TEST(RicochetLostArrow, AChainWhoseArrowIsGoneEndsWithoutStriking) {
  TowerWorld w;
  Prepare(w);
  auto& first = PlaceMob(w, {5.f, 0.f, 0.f});
  auto& near = PlaceMob(w, {0.f, 0.f, 40.f});
  StepUntilReleased(w);
  near.GetTransform().SetPosition({0.f, 0.f, -1.6f});  // for the chain, not for the shot
  // The shot's arrow lands and starts the chain, whose bounce arrow is then the only one.
  engine::Ref<Arrow> shot(w.scene->FindComponents<Arrow>().front());
  for (int i = 0; i < 120 && shot; ++i) w.Step();
  ASSERT_FALSE(shot);
  const auto arrows = w.scene->FindComponents<Arrow>();
  ASSERT_EQ(arrows.size(), 1u);
  // The timer, the next shot turning, and the chain.
  const std::size_t running = w.scene->Tasks().RunningCount(w.tower);
  w.scene->Destroy(arrows.front()->GetGameObject());
  w.Step(2);
  EXPECT_EQ(w.scene->Tasks().RunningCount(w.tower), running - 1);
  EXPECT_FLOAT_EQ(near.Health(), near.MaxHealth());
  EXPECT_FLOAT_EQ(first.Health(), first.MaxHealth() - 10.f);
}

}  // namespace

namespace {

// Overlapping chains through a small crowd, the tower's arrows built anew or taken from a
// quiver: the same mobs are struck in the same order for the same damage either way, the
// quiver's arrows are reused, and every chain takes its marks off the mobs as it ends.
TEST(RicochetWithQuiver, StrikesAsFreshArrowsDoAndLeavesNoMarks) {
  struct Outcome {
    std::vector<int> struck;
    std::vector<float> health;
    int arrowsBuilt = 0;
  };
  auto play = [](bool quiver) {
    TowerWorld w;
    Prepare(w);
    FixValue(w.Upgrade("AttackSpeed"), 6.f);
    w.skills->takeDamageMultiplier = 0.f;
    ArrowQuiver* q = quiver ? &w.UseQuiver() : nullptr;
    Outcome out;
    std::vector<Mob::MeleeMob*> mobs;
    for (int i = 0; i < 6; ++i) {
      const float a = glm::radians(60.f * static_cast<float>(i));
      const float r = 2.f + 0.3f * static_cast<float>(i);
      Mob::MeleeMob& mob = PlaceMob(w, {r * std::cos(a), 0.f, r * std::sin(a)}, 200.f);
      mob.OnTakeDamage.Add([&out, i] { out.struck.push_back(i); });
      mobs.push_back(&mob);
    }
    w.StepSeconds(3.f);
    w.tower->SetEnabled(false);  // no new shots; the chains under way are stopped with it
    w.StepSeconds(1.f);          // the last arrows land
    for (Mob::MeleeMob* mob : mobs) {
      out.health.push_back(mob->Health());
      for (std::uint32_t slot = 0; slot < 256; ++slot)
        EXPECT_FALSE(mob->ricochetMarks.Has(slot)) << "slot " << slot;
    }
    out.arrowsBuilt = Count(w, "arrow(Clone)");
    if (q) {
      EXPECT_EQ(static_cast<int>(q->Idle()), out.arrowsBuilt) << "every arrow back in the quiver";
    }
    return out;
  };
  const Outcome fresh = play(false);
  const Outcome pooled = play(true);
  ASSERT_GT(fresh.struck.size(), 40u);
  EXPECT_EQ(pooled.struck, fresh.struck);
  EXPECT_EQ(pooled.health, fresh.health);
  // Built anew, only the arrows in the air are left; from the quiver, a handful serve them all.
  EXPECT_LT(pooled.arrowsBuilt, static_cast<int>(pooled.struck.size()) / 4);
}

}  // namespace
