/*
 * Checks how a bow's tension is stored and which of its draw stages it shows. The fixture builds a
 * bow with a given number of stage objects; the tests set a tension, then read back the stored
 * value and the active stage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "game/combat/bow.h"

namespace {

struct BowFixture {
  engine::World world;
  engine::Scene* scene = nullptr;
  Bow* bow = nullptr;
  std::vector<engine::GameObject*> stages;

  explicit BowFixture(int frameCount) {
    // The builder fills bow and stages when the scene loads, so both are unset until LoadSceneNow
    // below.
    world.Scenes().Register(0, "Bow", [this, frameCount](engine::Scene& s) {
      engine::GameObject& o = s.CreateObject("bow");
      bow = &o.AddComponent<Bow>();
      for (int i = 0; i < frameCount; ++i) stages.push_back(&s.CreateObject("frame", &o.GetTransform()));
      bow->Configure({.frames = stages});
    });
    scene = &world.Scenes().LoadSceneNow(0);
  }

  // Returns -1 when no stage is active, and fails the test if a second one is.
  int ShownStage() const {
    int shown = -1;
    for (std::size_t i = 0; i < stages.size(); ++i)
      if (stages[i]->ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "more than one stage shown";
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

struct TensionCase {
  int frames;
  float tension;
  float storedTension;
  int shownStage;
};

TEST(Bow, ShowsTheNearestStageWithTiesToEvenAndClampsTension) {
  // The stage is tension × (frames − 1), rounded: 0.3 with 5 frames gives 1.2, so stage 1. Tension
  // is clamped to 0 to 1, so 7 is stored as 1 and shows stage 4.
  const TensionCase cases[] = {
      {5, 0.125f, 0.125f, 0},  // 0.5 rounds to 0
      {5, 0.375f, 0.375f, 2},  // 1.5 rounds to 2
      {5, 0.3f, 0.3f, 1},      {5, 1.f, 1.f, 4},   {5, 0.f, 0.f, 0},
      {5, -3.f, 0.f, 0},       {5, 7.f, 1.f, 4},   {1, 0.f, 0.f, 0},
      {1, 0.9f, 0.9f, 0},      {1, 5.f, 1.f, 0},   {2, 0.5f, 0.5f, 0},
  };
  for (const TensionCase& c : cases) {
    BowFixture f(c.frames);
    f.bow->SetTension(c.tension);
    EXPECT_FLOAT_EQ(f.bow->Tension(), c.storedTension) << c.frames << " frames, " << c.tension;
    EXPECT_EQ(f.ShownStage(), c.shownStage) << c.frames << " frames, " << c.tension;
  }
}

TEST(Bow, MovingTheDrawBackHidesTheLaterStage) {
  BowFixture f(3);
  f.bow->SetTension(1.f);
  f.bow->SetTension(0.f);
  EXPECT_EQ(f.ShownStage(), 0);
}

TEST(Bow, WithoutStagesTensionIsStillKept) {
  BowFixture f(0);
  f.bow->SetTension(0.6f);
  EXPECT_FLOAT_EQ(f.bow->Tension(), 0.6f);
}

}  // namespace
