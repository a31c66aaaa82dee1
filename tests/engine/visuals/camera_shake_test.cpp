/*
 * Checks camera shake and the choice and framing of virtual cameras. An impulse source on the
 * camera's object produces an offset that the camera adds to its view while the world is stepped
 * at 60 frames a second; the offset grows with the impulse, ends after the source's duration and
 * stands still while time is paused. Other tests cover the size limits and which camera is the
 * main one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/services/virtual_camera.h"

namespace {

using engine::CameraImpulseSource;
using engine::Scene;
using engine::Vec3;
using engine::VirtualCamera;

constexpr float kFrame = 1.f / 60.f;

struct CameraWorld : ::testing::Test {
  engine::World world;
  VirtualCamera* camera = nullptr;
  CameraImpulseSource* source = nullptr;

  // The pointers are filled by the scene's build callback, which runs inside LoadSceneNow, so they
  // are valid only after that call.
  void SetUp() override {
    world.Scenes().Register(0, "Cam", [this](Scene& s) {
      auto& o = s.CreateObject("vcam");
      o.GetTransform().SetPosition({0.f, 30.f, -20.f});
      camera = &o.AddComponent<VirtualCamera>();
      source = &o.AddComponent<CameraImpulseSource>();
    });
    world.Scenes().LoadSceneNow(0);
    world.Step(kFrame);
  }
  // Largest displacement seen over `frames` frames.
  float PeakOver(int frames) {
    float peak = 0.f;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      peak = std::max(peak, glm::length(camera->ShakeOffset()));
    }
    return peak;
  }
};

TEST_F(CameraWorld, ImpulseShakesTheViewThenSettlesWithinItsDuration) {
  EXPECT_EQ(camera->ShakeOffset(), Vec3(0.f));
  source->GenerateImpulse(2.f);
  EXPECT_GT(PeakOver(6), 0.05f);
  // Rounded up, and counted on top of the 6 frames already run, so the full duration has surely
  // passed. The offset must then be exactly zero, leaving no drift in the view position.
  const int framesLeft = static_cast<int>(std::ceil(source->Duration() / kFrame));
  PeakOver(framesLeft);
  EXPECT_FALSE(source->IsShaking());
  EXPECT_EQ(camera->ShakeOffset(), Vec3(0.f));
  EXPECT_EQ(camera->ViewPosition(), Vec3(0.f, 30.f, -20.f));
}

TEST_F(CameraWorld, StrongerImpulsesShakeFurther) {
  source->GenerateImpulse(1.f);
  float weak = PeakOver(10);
  // One second lets the weak shake end, so that it does not add to the strong one. Both are
  // measured over their first 10 frames to compare like with like.
  PeakOver(60);
  source->GenerateImpulse(3.f);
  float strong = PeakOver(10);
  EXPECT_GT(strong, 2.f * weak);
  EXPECT_LE(strong, 3.f * source->Amplitude() + 1e-4f);
}

TEST_F(CameraWorld, PauseHoldsTheShake) {
  source->GenerateImpulse(2.f);
  world.StepFrames(3, kFrame);
  world.GetTime().SetTimeScale(0.f);
  // Two seconds of frames at time scale 0. The 60 frames run afterwards are enough to finish the
  // shake, so it would have ended here if the pause did not hold it.
  world.StepFrames(120, kFrame);
  EXPECT_TRUE(source->IsShaking());
  world.GetTime().SetTimeScale(1.f);
  world.StepFrames(60, kFrame);
  EXPECT_FALSE(source->IsShaking());
}

TEST_F(CameraWorld, OrthographicSizeStaysPositive) {
  struct Case {
    float set;
    // Zero, negative and NaN sizes all end at the floor of 0.01.
    float expected;
  } cases[] = {{30.f, 30.f}, {0.f, 0.01f}, {-5.f, 0.01f}, {NAN, 0.01f}};
  for (const Case& c : cases) {
    camera->SetOrthographicSize(c.set);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.expected) << "set " << c.set;
  }
}

TEST(VirtualCameraMain, HighestPriorityEnabledCameraWins) {
  engine::World world;
  VirtualCamera* low = nullptr;
  VirtualCamera* high = nullptr;
  world.Scenes().Register(0, "Cams", [&](Scene& s) {
    low = &s.CreateObject("low").AddComponent<VirtualCamera>();
    high = &s.CreateObject("high").AddComponent<VirtualCamera>();
    high->SetPriority(5);
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  EXPECT_EQ(VirtualCamera::Main(scene), high);
  // A camera drops out when its object is inactive or when the component itself is disabled; with
  // none left the result is null.
  high->GetGameObject().SetActive(false);
  EXPECT_EQ(VirtualCamera::Main(scene), low);
  low->SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Main(scene), nullptr);
}

}  // namespace

namespace {

// The half height is the larger of the set size and the width floor divided by the aspect. At 9:16
// that is 21.5 * 16 / 9, about 38.2; at 3:4 it is about 28.7, so 32 stays. An aspect of 0 also
// gives the set size instead of a division by zero.
TEST_F(CameraWorld, ANarrowScreenWidensTheViewToItsHalfWidthFloorAndAWideOneKeepsTheSize) {
  camera->SetOrthographicSize(32.f);
  EXPECT_FLOAT_EQ(camera->HalfHeight(9.f / 21.f), 32.f) << "no floor set";
  camera->SetMinHalfWidth(21.5f);
  const struct {
    float aspect;
    float halfHeight;
  } cases[] = {{9.f / 16.f, 21.5f * 16.f / 9.f}, {9.f / 21.f, 21.5f * 21.f / 9.f}, {3.f / 4.f, 32.f}, {16.f / 9.f, 32.f}, {0.f, 32.f}};
  for (const auto& c : cases) EXPECT_NEAR(camera->HalfHeight(c.aspect), c.halfHeight, 1e-3f) << c.aspect;
}

}  // namespace
