#include <memory>

#include "engine/anim/animator.h"
#include "render_fixture.h"

namespace {

using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;
using render_test::Rgb;

bool Orange(Rgb c) { return c.r > 180 && c.g > 70 && c.g < 170 && c.b < 80; }

// A tall post drawn as a child of an animated object: the fall pose lays the whole figure
// down about the object's feet; other poses keep it standing. The state's name plays no part.
struct PoseFrame : RenderFixture {
  engine::Animator* Build(const char* state, engine::Pose pose) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(state, 0.5f, false, pose);
    engine::Animator* animator = nullptr;
    Load([&](Scene& s) {
      AddCamera(s);
      auto& figure = s.CreateObject("figure");
      animator = &figure.AddComponent<engine::Animator>(controller);
      auto& post = s.CreateObject("post", &figure.GetTransform());
      post.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
      post.AddComponent<Visual>(Visual::Shape::Box, Vec4(1.f, 0.5f, 0.f, 1.f), Vec3(0.5f, 2.f, 0.5f));
    });
    world.StepFrames(60, 1.f / 60.f);
    return animator;
  }
};

TEST_F(PoseFrame, FallLaysTheFigureDownAboutItsFeet) {
  Build("Tumble", engine::Pose::Fall);
  Draw(false);
  EXPECT_FALSE(Orange(AtWorld({0.f, 1.7f, 0.f})));
  EXPECT_TRUE(Orange(AtWorld({-1.5f, 0.25f, 0.f})));
}

TEST_F(PoseFrame, AStateWithoutAPoseStandsWhateverItsName) {
  Build("Death", engine::Pose::Rest);
  Draw(false);
  EXPECT_TRUE(Orange(AtWorld({0.f, 1.7f, 0.f})));
  EXPECT_FALSE(Orange(AtWorld({-1.5f, 0.25f, 0.f})));
}

}  // namespace
