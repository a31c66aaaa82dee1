/*
 * Runs tweens in a world stepped by hand in frames of 0.1 s and checks the values they write, when
 * they complete and when they stop. TweenWorld loads an empty scene, and each test creates its own
 * objects there, starts tweens on them and advances whole frames. Most expected values follow from
 * linear easing, so they can be worked out from the frame count. The tests also cover the ends of
 * lifetimes: a target, an owner component or a whole scene may go while a tween or its handle is
 * still held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_functions.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec3;

constexpr float kFrame = 0.1f;

struct TweenWorld : ::testing::Test {
  engine::World world;
  Scene* scene = nullptr;

  void SetUp() override {
    world.Scenes().Register(0, "Tweens", [](Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
    world.SetMaxStep(0.f);  // each step here is one whole frame
  }
  // The reference stays valid only while the object lives; tests that destroy the object do not
  // read through it afterwards.
  Transform& MakeObject(const std::string& name, Vec3 at = Vec3(0.f)) {
    GameObject& o = scene->CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o.GetTransform();
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
};

// The frame count is 1 s divided by the game time of one frame: at scale 2 a frame is worth 0.2 s,
// so 5 frames, and at 0.5 it is worth 0.05 s, so 20.
struct TimingCase {
  float timeScale;
  int framesToFinish;  // frames of 0.1 s real time until a 1 s tween ends
};

class TweenTiming : public TweenWorld, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, EndsAfterItsDurationOfGameTime) {
  const TimingCase c = GetParam();
  world.GetTime().SetTimeScale(c.timeScale);
  Transform& t = MakeObject("mover");
  bool done = false;
  engine::TweenMoveY(t, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { done = true; });

  // Stopping one frame short and then taking the last one pins the end to a single frame.
  Frames(c.framesToFinish - 1);
  EXPECT_FALSE(done);
  EXPECT_LT(t.Position().y, 10.f);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.Position().y, 10.f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenTiming,
                         ::testing::Values(TimingCase{1.f, 10}, TimingCase{2.f, 5},
                                           TimingCase{0.5f, 20}));

TEST_F(TweenWorld, PauseHoldsTweenAndItsDelay) {
  Transform& t = MakeObject("mover");
  bool done = false;
  engine::TweenMoveY(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
  // Of these 0.8 s the delay takes 0.5, so the linear run stands at 0.3 of the way to 10, which is
  // 3.
  Frames(8);  // 0.3 s into the run
  const float heldAt = t.Position().y;
  EXPECT_NEAR(heldAt, 3.f, 1e-4f);

  world.GetTime().SetTimeScale(0.f);
  Frames(50);
  EXPECT_EQ(t.Position().y, heldAt);
  EXPECT_FALSE(done);

  world.GetTime().SetTimeScale(1.f);
  // Delay and run make 15 frames in all; 8 passed before the pause, so 6 more reach the 14th and
  // the next one ends the tween.
  Frames(6);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.Position().y, 10.f);
}

TEST_F(TweenWorld, StartValueIsReadWhenTheDelayEnds) {
  Transform& t = MakeObject("mover", {1.f, 0.f, 2.f});
  engine::TweenMoveY(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(1.f);
  Frames(5);
  EXPECT_EQ(t.Position().y, 0.f) << "nothing moves during the delay";
  t.SetPosition({1.f, 4.f, 2.f});  // moved by someone else before the tween starts
  // The run starts from the new height 4, not the 0 seen when the tween was made: half-way is 4 +
  // (10 - 4) × 0.5 = 7.
  Frames(10);                      // delay over at frame 10, then half the run
  EXPECT_NEAR(t.Position().y, 7.f, 1e-4f);
  EXPECT_EQ(t.Position().x, 1.f) << "a height tween leaves x and z alone";
  EXPECT_EQ(t.Position().z, 2.f);
}

TEST_F(TweenWorld, MoveAndScaleReachTheirTargetsExactly) {
  Transform& t = MakeObject("mover", {0.1f, 0.2f, 0.3f});
  t.SetLocalScale(Vec3(0.3f));
  // These decimals have no exact float form, so adding start and difference could miss the last
  // bit; the exact comparisons below need the end value itself to be written.
  engine::TweenMove(t, {0.7f, -3.3f, 9.1f}, 0.5f);
  engine::TweenScale(t, {2.f, 0.7f, 1.3f}, 0.5f).SetEase(Ease::OutBack);
  Frames(5);
  EXPECT_EQ(t.Position(), Vec3(0.7f, -3.3f, 9.1f));
  EXPECT_EQ(t.LocalScale(), Vec3(2.f, 0.7f, 1.3f));
}

TEST_F(TweenWorld, MoveWorksInWorldSpaceUnderAParent) {
  Transform& parent = MakeObject("parent", {5.f, 0.f, 0.f});
  parent.SetLocalScale(Vec3(2.f));
  // The parent's offset 5 and scale 2 make the world target (1, 2, 3) a local (-2, 1, 1.5), so a
  // tween that wrote its target as a local position would fail.
  GameObject& child = scene->CreateObject("child", &parent);
  engine::TweenMove(child.GetTransform(), {1.f, 2.f, 3.f}, 0.2f);
  Frames(2);
  const Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 1.f, 1e-5f);
  EXPECT_NEAR(p.y, 2.f, 1e-5f);
  EXPECT_NEAR(p.z, 3.f, 1e-5f);
}

struct TurnCase {
  float fromYaw;
  float toYaw;
  float midYaw;  // heading half-way, degrees in [0, 360)
};

class ShortestTurn : public TweenWorld, public ::testing::WithParamInterface<TurnCase> {};

// floor rounds towards minus infinity, so negative angles wrap too: -170 gives -170 + 360 = 190.
float Wrap360(float deg) { return deg - 360.f * std::floor(deg / 360.f); }

// Takes the smaller way round the circle: 350 and 10 differ by 340 after wrapping, so the result
// is 20.
float AngleBetween(float a, float b) {
  const float d = std::fabs(Wrap360(a) - Wrap360(b));
  return std::min(d, 360.f - d);
}

TEST_P(ShortestTurn, TurnsThroughTheShorterArc) {
  const TurnCase c = GetParam();
  Transform& t = MakeObject("archer");
  t.SetEulerAngles({0.f, c.fromYaw, 0.f});
  engine::TweenRotate(t, Vec3(0.f, c.toYaw, 0.f), 1.f).SetEase(Ease::Linear);
  const float arc = AngleBetween(c.fromYaw, c.toYaw);
  for (int frame = 1; frame <= 10; ++frame) {
    Frames(1);
    const float yaw = engine::HeadingDegrees(t.Forward());
    // On the shorter arc the heading is never farther from either end than the arc itself. Going
    // from 350 to 10 the long way would pass 180, which is 170 from both ends against an arc of
    // 20.
    EXPECT_LE(AngleBetween(yaw, c.fromYaw), arc + 0.01f) << "frame " << frame;
    EXPECT_LE(AngleBetween(yaw, c.toYaw), arc + 0.01f) << "frame " << frame;
    if (frame == 5) {
      EXPECT_NEAR(AngleBetween(yaw, c.midYaw), 0.f, 0.01f);
    }
  }
  EXPECT_NEAR(AngleBetween(engine::HeadingDegrees(t.Forward()), c.toYaw), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, ShortestTurn,
                         ::testing::Values(TurnCase{350.f, 10.f, 0.f}, TurnCase{10.f, 350.f, 0.f},
                                           TurnCase{170.f, -170.f, 180.f},
                                           TurnCase{30.f, 90.f, 60.f}));

TEST_F(TweenWorld, TweenOfADestroyedTargetStopsSilently) {
  Transform& t = MakeObject("doomed");
  Transform& other = MakeObject("other");
  int completions = 0;
  engine::TweenMoveY(t, 10.f, 1.f).OnComplete([&] { ++completions; });
  auto handle = engine::TweenMoveY(t, -5.f, 0.5f).SetDelay(0.8f).OnComplete([&] { ++completions; });
  engine::TweenMoveY(other, 3.f, 1.f).OnComplete([&] { ++completions; });
  // At 0.4 s the target's first tween is running and its second is still in its 0.8 s delay, so
  // one destruction covers both states; the handle belongs to the delayed one.
  Frames(4);
  scene->Destroy(t.GetGameObject());
  Frames(1);
  EXPECT_FALSE(handle.IsActive());
  Frames(20);
  EXPECT_EQ(completions, 1) << "only the survivor's tween completes";
  EXPECT_EQ(other.Position().y, 3.f);
  EXPECT_EQ(scene->Get<engine::Tweens>().ActiveCount(), 0u);
  handle.Kill();  // harmless on a dead tween
}

TEST_F(TweenWorld, AHandleOutlivingItsSceneIsHarmless) {
  int completions = 0;
  auto handle = engine::TweenMoveY(MakeObject("gone"), 4.f, 1.f);
  Frames(2);
  EXPECT_TRUE(handle.IsActive());
  world.Scenes().Register(1, "Next", [](Scene&) {});
  world.Scenes().LoadSceneNow(1);  // the runner and its tweens are gone
  EXPECT_FALSE(handle.IsActive());
  // Each call on the dead handle must still return something to chain on, and the handler added
  // here must not run.
  handle.SetEase(Ease::Linear).SetDelay(1.f).OnComplete([&] { ++completions; }).Kill();
  Frames(20);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenWorld, CompletionHandlersRunInOrder) {
  Transform& a = MakeObject("a");
  Transform& b = MakeObject("b");
  std::vector<std::string> log;
  // The log order comes first from the frame of completion, so the 0.1 s tween leads although it
  // was made last. Tweens ending in the same frame follow creation order, and handlers of one
  // tween the order they were added.
  engine::TweenMoveY(a, 1.f, 0.3f)
      .OnComplete([&] { log.push_back("a1"); })
      .OnComplete([&] { log.push_back("a2"); });
  engine::TweenMoveY(b, 1.f, 0.3f).OnComplete([&] { log.push_back("b"); });
  engine::TweenMoveY(b, 2.f, 0.1f).OnComplete([&] { log.push_back("early"); });
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a1", "a2", "b"}));
}

TEST_F(TweenWorld, HandlerMayChainTheNextTweenFromWhereTheFirstEnded) {
  Transform& t = MakeObject("text");
  bool fadeDone = false;
  // The handler adds a tween while the runner is completing another. The new one reads 5 as its
  // start and makes no progress in that frame, so it needs ten full frames of its own.
  engine::TweenMoveY(t, 5.f, 1.f).OnComplete([&] {
    engine::TweenMoveY(t, 0.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { fadeDone = true; });
  });
  Frames(10);
  EXPECT_EQ(t.Position().y, 5.f);
  Frames(5);
  EXPECT_NEAR(t.Position().y, 2.5f, 1e-4f);
  Frames(5);
  EXPECT_TRUE(fadeDone);
  EXPECT_EQ(t.Position().y, 0.f);
}

TEST_F(TweenWorld, LatestTweenOfAPropertyWinsEachFrame) {
  Transform& t = MakeObject("bar");
  engine::TweenMoveY(t, 10.f, 1.f).SetEase(Ease::Linear);
  Frames(3);
  ASSERT_NEAR(t.Position().y, 3.f, 1e-4f);
  // Starts in the next step, right after the older tween has written 4 there.
  engine::TweenMoveY(t, 0.f, 1.f).SetEase(Ease::Linear);
  // The older tween is three frames ahead and keeps writing until k = 7, but the newer one writes
  // after it in each step, so the height falls by 0.4 a frame from 4 to 0.
  for (int k = 1; k <= 10; ++k) {
    Frames(1);
    EXPECT_NEAR(t.Position().y, 4.f - 0.4f * static_cast<float>(k), 1e-4f) << "frame " << k;
  }
  Frames(5);
  EXPECT_EQ(t.Position().y, 0.f);
}

TEST_F(TweenWorld, RunsOnInactiveObjectsAndStopsWhenKilled) {
  Transform& hidden = MakeObject("hidden");
  hidden.GetGameObject().SetActive(false);
  Transform& killed = MakeObject("killed");
  engine::TweenMoveY(hidden, 4.f, 0.4f);
  bool completed = false;
  auto handle = engine::TweenMoveY(killed, 4.f, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  // 0.2 s is half of the 0.4 s run, so the kill comes in mid-flight and the height must stay where
  // it was, not jump to the target.
  Frames(2);
  EXPECT_TRUE(handle.IsActive());
  handle.Kill();
  const float killedAt = killed.Position().y;
  Frames(5);
  EXPECT_EQ(hidden.Position().y, 4.f);
  EXPECT_EQ(killed.Position().y, killedAt);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(handle.IsActive());
}

struct Gauge : engine::Component {
  float level = 1.f;
};

TEST_F(TweenWorld, FloatTweenDiesWithItsOwnerComponent) {
  GameObject& o = scene->CreateObject("camera");
  Gauge& g = o.AddComponent<Gauge>();
  int writes = 0;
  // The component passed first ties the tween's life to its own; the getter supplies the start
  // value and the setter receives each new one. Two linear frames of five give 1 + (3 - 1) × 0.4 =
  // 1.8.
  engine::TweenFloat(
      g, [&] { return g.level; },
      [&](float v) {
        ++writes;
        g.level = v;
      },
      3.f, 0.5f)
      .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(g.level, 1.8f, 1e-4f);
  const int before = writes;
  scene->Destroy(o);
  Frames(10);  // the object goes at the end of the frame; its tween must not touch it again
  // Only the local counter is read here, as g is gone together with its object.
  EXPECT_LE(writes, before + 1);
}

TEST_F(TweenWorld, ZeroDurationLandsOnTheNextFrame) {
  Transform& t = MakeObject("snap");
  bool done = false;
  // Even with no duration nothing is written or completed inside the call, so a handler chained
  // after it is attached in time.
  engine::TweenMoveY(t, 2.f, 0.f).OnComplete([&] { done = true; });
  EXPECT_EQ(t.Position().y, 0.f);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.Position().y, 2.f);
}

}  // namespace
