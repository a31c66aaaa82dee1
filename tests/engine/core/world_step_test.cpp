/*
 * Checks how World::Step cuts a frame's game time, real time multiplied by the time scale, into
 * equal sub-steps that each count as a frame. One test plays the same two game seconds at several
 * speeds and expects the same travel, trigger entries and timed waits; the others check the number
 * of sub-steps directly, with the bound and without it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace {

// Moves along x at a fixed speed in game time.
struct Mover : engine::Component {
  float speed = 30.f;
  void Update() override {
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + engine::Vec3(speed * GetWorld().GetTime().DeltaTime(), 0.f, 0.f));
  }
};

struct Gate : engine::Component {
  int entries = 0;
  void OnTriggerEnter(engine::Collider&) override { ++entries; }
};

// Counts waits of a tenth of a second.
struct Ticker : engine::Component {
  int ticks = 0;
  engine::Task Tick() {
    while (true) {
      co_await engine::WaitSeconds(0.1f);
      ++ticks;
    }
  }
};

struct Probe {
  Gate* gate = nullptr;
  Ticker* ticker = nullptr;
  engine::GameObject* mover = nullptr;
};

// Two game seconds at `speed` in frames of 1/60 s of real time.
Probe PlayTwoGameSeconds(engine::World& world, float speed) {
  Probe p;
  // The builder fills the local p by reference, so scene 0 must be loaded before this function
  // returns and not again afterwards.
  world.Scenes().Register(0, "S", [&p](engine::Scene& s) {
    engine::GameObject& gate = s.CreateObject("gate");
    gate.GetTransform().SetPosition({10.f, 0.f, 0.f});
    gate.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.25f), true);
    p.gate = &gate.AddComponent<Gate>();
    p.mover = &s.CreateObject("mover");
    p.mover->AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.25f), false);
    p.mover->AddComponent<Mover>();
    p.ticker = &s.CreateObject("ticker").AddComponent<Ticker>();
  });
  world.Scenes().LoadSceneNow(0);
  p.ticker->StartTask(p.ticker->Tick());
  world.GetTime().SetTimeScale(speed);
  // Speed 8 takes 15 frames of 8/60 s each. A speed has to divide 120, or the total is not two
  // seconds.
  const int frames = static_cast<int>(120.f / speed + 0.5f);
  world.StepFrames(frames, 1.f / 60.f);
  return p;
}

TEST(WorldStep, GameSecondsPlayTheSameInSixtyFramesOrInFewer) {
  for (float speed : {1.f, 2.f, 4.f, 6.f, 8.f, 12.f}) {
    engine::World world;
    const Probe p = PlayTwoGameSeconds(world, speed);
    EXPECT_NEAR(world.GetTime().GameTime(), 2.0, 1e-4) << speed;
    // 30 units per second through a gate half a unit across: at 8 frames a second it would
    // jump over it.
    EXPECT_NEAR(p.mover->GetTransform().Position().x, 60.f, 1e-3f) << speed;
    // The spheres touch while the mover is between 9.5 and 10.5. A sub-step moves it at most 1
    // unit; a whole frame at speed 12 would move it 6.
    EXPECT_EQ(p.gate->entries, 1) << speed;
    EXPECT_EQ(p.ticker->ticks, 20) << speed;
  }
}

TEST(WorldStep, StepsAreSplitIntoEqualPartsOfAtMostAThirtiethOfASecond) {
  engine::World world;
  struct Case {
    float scale;
    float realDelta;
    int steps;
  };
  for (const Case c : {Case{1.f, 1.f / 60.f, 1}, Case{2.f, 1.f / 60.f, 1}, Case{1.f, 1.f / 30.f, 1},
                       Case{2.f, 1.f / 30.f, 2}, Case{8.f, 1.f / 60.f, 4}, Case{1.f, 0.1f, 3},
                       Case{0.f, 5.f, 1}}) {
    world.GetTime().SetTimeScale(c.scale);
    // Exact multiples must not round up: 0.1 s gives 3 steps, not 4. At scale 0 one step still
    // runs.
    EXPECT_EQ(world.SubSteps(c.realDelta), c.steps) << c.scale << " " << c.realDelta;
    const auto before = world.GetTime().FrameCount();
    world.Step(c.realDelta);
    EXPECT_EQ(world.GetTime().FrameCount() - before, static_cast<std::uint64_t>(c.steps));
    EXPECT_LE(world.GetTime().DeltaTime(), engine::World::kMaxStep * 1.0001f);
  }
}

TEST(WorldStep, WithoutABoundAStepIsOneFrame) {
  engine::World world;
  // A maximum of 0 turns splitting off, so 0.8 s of game time stays one frame.
  world.SetMaxStep(0.f);
  world.GetTime().SetTimeScale(8.f);
  EXPECT_EQ(world.SubSteps(0.1f), 1);
  world.Step(0.1f);
  EXPECT_EQ(world.GetTime().FrameCount(), 1u);
}

}  // namespace
