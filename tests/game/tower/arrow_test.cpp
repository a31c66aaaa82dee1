#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "game/combat/arrow.h"
#include "game/combat/arrow_quiver.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Marker : engine::Component {};

// Stands for what listens to an arrow appearing (its release sound).
struct Appearances : engine::Component {
  static inline int count = 0;
  void OnEnable() override { ++count; }
};

// An arrow template, a target and a hit-particle template.
struct ArrowFixture : ::testing::Test {
  engine::World world;
  engine::Scene* scene = nullptr;
  Arrow* arrowTemplate = nullptr;
  engine::GameObject* target = nullptr;

  void SetUp() override {
    world.Scenes().Register(0, "Arrows", [this](engine::Scene& s) {
      engine::GameObject& particles =
          s.CreateTemplate("hit", [](engine::GameObject& o) { o.AddComponent<Marker>(); });
      s.CreateTemplate("arrow", [&particles](engine::GameObject& o) {
        o.AddComponent<Arrow>().Configure({.hitParticles = &particles});
        o.AddComponent<Appearances>();
      });
      target = &s.CreateObject("target");
      target->GetTransform().SetPosition({15.f, 0.f, 0.f});
    });
    scene = &world.Scenes().LoadSceneNow(0);
    arrowTemplate = scene->Find("arrow")->GetComponent<Arrow>();
  }

  Arrow& Launch(engine::Vec3 from) {
    Arrow& a = scene->Instantiate(*arrowTemplate, from, engine::QuatIdentity());
    a.SetTarget(target->GetTransform());
    return a;
  }

  int CountHitParticles() const { return static_cast<int>(scene->FindComponents<Marker>().size()); }
};

TEST_F(ArrowFixture, FliesToTheRaisedAimPointAndHitsOnceThenIsGone) {
  world.Step(kFrame);  // a running frame, so the launch frame has a frame time
  Arrow& a = Launch({0.f, 2.f, 0.f});
  engine::Ref<Arrow> arrow(a);
  EXPECT_EQ(a.AimPoint(), engine::Vec3(15.f, 2.f, 0.f));
  // Faces the target's origin, not the raised aim point.
  const engine::Vec3 fwd = a.GetTransform().Forward();
  EXPECT_NEAR(fwd.x, 15.f / std::sqrt(15.f * 15.f + 4.f), 1e-5f);
  EXPECT_LT(fwd.y, 0.f);
  int hits = 0;
  a.OnHit.Add([&] { ++hits; });
  // 15 units at 75 units/s: 0.2 s. The arrow leaves in the frame after its launch.
  EXPECT_EQ(a.GetTransform().Position(), engine::Vec3(0.f, 2.f, 0.f));
  world.StepFrames(11, kFrame);
  EXPECT_EQ(hits, 0);
  ASSERT_TRUE(arrow);
  world.StepFrames(1, kFrame);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(arrow);
  EXPECT_EQ(CountHitParticles(), 1);
  world.StepFrames(30, kFrame);
  EXPECT_EQ(hits, 1);
}

TEST_F(ArrowFixture, AimPointIsFixedAtLaunchWhenTheTargetMoves) {
  world.Step(kFrame);
  Arrow& a = Launch({0.f, 2.f, 0.f});
  engine::Vec3 landed{0.f};
  a.OnHit.Add([&] { landed = a.GetTransform().Position(); });
  target->GetTransform().SetPosition({-40.f, 0.f, 9.f});
  world.StepFrames(20, kFrame);
  EXPECT_EQ(landed, engine::Vec3(15.f, 2.f, 0.f));
}

TEST_F(ArrowFixture, StaysInTheAirWhileThePauseHoldsGameTime) {
  world.Step(kFrame);
  Arrow& a = Launch({0.f, 2.f, 0.f});
  engine::Ref<Arrow> arrow(a);
  int hits = 0;
  a.OnHit.Add([&] { ++hits; });
  world.GetTime().SetTimeScale(0.f);
  world.StepFrames(600, kFrame);
  EXPECT_EQ(hits, 0);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(a.GetTransform().Position(), engine::Vec3(0.f, 2.f, 0.f));
  world.GetTime().SetTimeScale(2.f);
  world.StepFrames(5, kFrame);
  EXPECT_EQ(hits, 0);
  world.StepFrames(1, kFrame);  // 0.2 s of game time
  EXPECT_EQ(hits, 1);
}

// One step covering the whole way (a slow frame, a high game speed) must not land the arrow
// before its launcher has attached its handlers.
TEST_F(ArrowFixture, AnArrowWithinOneStepOfItsAimPointLandsForHandlersAttachedAfterLaunch) {
  struct Case {
    float frame;
    float distance;
  };
  world.SetMaxStep(0.f);  // whole frames of a tenth of a second
  for (const Case c : {Case{kFrame, 1.f}, Case{0.1f, 7.f}, Case{0.1f, 0.f}}) {
    world.Step(c.frame);
    Arrow& a = Launch({15.f - c.distance, 2.f, 0.f});
    int hits = 0;
    a.OnHit.Add([&] { ++hits; });
    EXPECT_EQ(hits, 0);
    world.Step(c.frame);
    EXPECT_EQ(hits, 1) << c.frame << " " << c.distance;
  }
}

// A quiver's arrow goes back hidden as it lands and is the next one taken: shown again at the
// new place, heard appearing once per shot, and deaf to the handlers of its last flight.
TEST_F(ArrowFixture, AQuiversArrowIsShotAgainOncePerTakeWithoutItsLastHandlers) {
  auto& quiver = scene->CreateObject("quiver").AddComponent<ArrowQuiver>();
  quiver.Configure({.arrowTemplate = arrowTemplate});
  world.Step(kFrame);
  Appearances::count = 0;
  Arrow& first = TakeArrow(*arrowTemplate, {0.f, 2.f, 0.f});
  first.SetTarget(target->GetTransform());
  int firstHits = 0;
  first.OnHit.Add([&] { ++firstHits; });
  EXPECT_EQ(Appearances::count, 1);
  world.StepFrames(12, kFrame);
  ASSERT_EQ(firstHits, 1);
  EXPECT_FALSE(first.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(first.GetGameObject().IsDestroyed());
  EXPECT_EQ(quiver.Idle(), 1u);
  EXPECT_EQ(CountHitParticles(), 1);

  Arrow& again = TakeArrow(*arrowTemplate, {5.f, 2.f, 0.f});
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(Appearances::count, 2);
  EXPECT_TRUE(again.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(again.GetTransform().Position(), engine::Vec3(5.f, 2.f, 0.f));
  // A second arrow while the first is out is a new one.
  Arrow& other = TakeArrow(*arrowTemplate, {0.f, 2.f, 0.f});
  EXPECT_NE(&other, &again);
  EXPECT_EQ(Appearances::count, 3);
  again.SetTarget(target->GetTransform());
  other.SetTarget(target->GetTransform());
  int againHits = 0;
  again.OnHit.Add([&] { ++againHits; });
  world.StepFrames(12, kFrame);
  EXPECT_EQ(againHits, 1);
  EXPECT_EQ(firstHits, 1) << "the first flight's handler is gone";
  EXPECT_EQ(quiver.Idle(), 2u);
  EXPECT_EQ(CountHitParticles(), 3);
  EXPECT_EQ(Appearances::count, 3);
}

}  // namespace
