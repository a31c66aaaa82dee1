#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace {

// A system created on first use from inside another system's step (a trigger handler that
// starts the scene's first tween) registers its step while the steps are being run.
TEST(SceneSteps, AStepMayRegisterFurtherSteps) {
  engine::World world;
  world.SetMaxStep(0.f);  // one whole frame
  world.Scenes().Register(0, "Steps", [](engine::Scene&) {});
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  struct Probe {
    engine::Scene* scene;
    int late = 0;
    int after = 0;
  } probe{&scene};
  // Captures one pointer, the way systems register themselves.
  scene.AddStep(engine::FramePhase::Physics, [p = &probe](float) {
    if (p->late == 0)
      for (int i = 0; i < 64; ++i) p->scene->AddStep(engine::FramePhase::Tweens, [p](float) { ++p->late; });
    ++p->after;  // the running step's own capture must survive the registrations
  });
  world.Step(0.1f);
  EXPECT_EQ(probe.after, 1);
  EXPECT_EQ(probe.late, 64) << "steps added earlier in the frame run in their phase";
}

}  // namespace
