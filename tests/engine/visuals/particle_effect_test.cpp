/*
 * Follows particle bursts from their start to their end. The scene holds a template, and each
 * spawned copy bursts at its place, after which world steps move, fade and expire the particles.
 * One test builds an effect directly in the scene instead, to check starting by hand and staying
 * alive afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/particle_effect.h"

namespace {

using engine::GameObject;
using engine::ParticleEffect;
using engine::Scene;
using engine::Vec3;

constexpr float kParticleFrame = 1.f / 60.f;

struct EffectWorld : ::testing::Test {
  engine::World world;
  Scene* scene = nullptr;
  GameObject* templ = nullptr;

  // The template is configured for 10 particles living 0.5 seconds and for removal when done, and
  // the copies take over these settings.
  void SetUp() override {
    world.Scenes().Register(0, "Fx", [this](Scene& s) {
      templ = &s.CreateTemplate("hit", [](GameObject& o) {
        ParticleEffect::Burst b;
        b.count = 10;
        b.lifetime = 0.5f;
        auto& fx = o.AddComponent<ParticleEffect>(b);
        fx.SetDestroyWhenDone(true);
      });
    });
    scene = &world.Scenes().LoadSceneNow(0);
  }
  ParticleEffect& Spawn(Vec3 at) {
    return *scene->Instantiate(*templ, at, engine::QuatIdentity()).GetComponent<ParticleEffect>();
  }
};

TEST_F(EffectWorld, CopyBurstsAtItsPlaceFliesOutFallsAndRemovesItself) {
  ParticleEffect& fx = Spawn({3.f, 1.f, 0.f});
  // Taken while the effect exists, because the effect removes itself later and the reference to it
  // must not be used after that.
  auto life = fx.LifeOf();
  ASSERT_EQ(fx.Particles().size(), 10u);
  for (const auto& p : fx.Particles()) EXPECT_EQ(p.position, Vec3(3.f, 1.f, 0.f));

  // A tenth of a second: long enough to see movement and fading, short enough that particles
  // remain.
  world.StepFrames(6, kParticleFrame);
  ASSERT_FALSE(fx.Particles().empty());
  for (const auto& p : fx.Particles()) {
    EXPECT_GT(glm::length(p.position - Vec3(3.f, 1.f, 0.f)), 0.05f);
    EXPECT_LT(fx.ColorOf(p).a, 1.f);
  }
  // Brings the total to 46 frames, about 0.77 seconds, past the lifetime of 0.5.
  world.StepFrames(40, kParticleFrame);
  EXPECT_FALSE(life->alive);
}

// Compares the velocity before and after 10 frames, which removes the unknown launch speed from
// the result: it must fall by 9.81 * 10 / 60, about 1.64. At 0.2 seconds in all, the run stays
// inside the lifetime.
TEST_F(EffectWorld, GravityPullsParticlesDownOverTime) {
  ParticleEffect& fx = Spawn({0.f, 5.f, 0.f});
  world.StepFrames(2, kParticleFrame);
  float early = fx.Particles().front().velocity.y;
  world.StepFrames(10, kParticleFrame);
  ASSERT_FALSE(fx.Particles().empty());
  EXPECT_NEAR(fx.Particles().front().velocity.y, early - 9.81f * 10 * kParticleFrame, 1e-3f);
}

TEST_F(EffectWorld, PausedEffectHoldsItsParticles) {
  ParticleEffect& fx = Spawn({0.f, 0.f, 0.f});
  world.GetTime().SetTimeScale(0.f);
  // Two seconds of frames, four times the lifetime, so the particles would be gone if paused time
  // counted.
  world.StepFrames(120, kParticleFrame);
  EXPECT_EQ(fx.Particles().size(), 10u);
  for (const auto& p : fx.Particles()) EXPECT_EQ(p.position, Vec3(0.f));
}

TEST_F(EffectWorld, SceneEffectReplaysAndStaysWhenNotSetToRemoveItself) {
  auto& o = scene->CreateObject("sparks");
  // The object is switched off before the component is added, so play-on-enable can be cleared
  // before the effect is first enabled.
  o.SetActive(false);
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.SetPlayOnEnable(false);
  o.SetActive(true);
  EXPECT_FALSE(fx.IsPlaying());
  fx.Play();
  // A second Play adds its burst to the first instead of restarting, hence twice the count.
  fx.Play();
  EXPECT_EQ(fx.Particles().size(), 2u * static_cast<std::size_t>(fx.Settings().count));
  world.StepFrames(120, kParticleFrame);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_FALSE(o.IsDestroyed());
}

}  // namespace
