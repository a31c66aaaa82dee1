/*
 * Checks the coins that fly from a kill to the coins counter: the mapping from world to canvas,
 * the flight, the cap on coins in the air and the launch by a coin burst. FlightWorld builds a
 * camera, a canvas, a counter and a CoinFlight. Tests launch coins, step frames, and compare the
 * flight's own count with the FlyingCoin objects found in the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/ui/coin_flight.h"

namespace {

constexpr float kFlightFrame = 1.f / 60.f;

// A camera looking north at the origin and a 1080 × 1920 canvas on a 540 × 960 screen, with
// the coins counter near its upper-left corner.
struct FlightWorld {
  engine::World world;
  engine::Scene* scene = nullptr;
  engine::VirtualCamera* camera = nullptr;
  engine::RectTransform* counter = nullptr;
  CoinFlight* flight = nullptr;

  FlightWorld() {
    world.Scenes().Register(0, "Flight", [this](engine::Scene& s) {
      engine::GameObject& cam = s.CreateObject("camera");
      cam.GetTransform().SetPosition({0.f, 0.f, -50.f});
      camera = &cam.AddComponent<engine::VirtualCamera>();
      camera->SetOrthographicSize(32.f);
      engine::GameObject& hud = s.CreateObject("Hud");
      hud.AddComponent<engine::RectTransform>();
      auto& canvas = hud.AddComponent<engine::Canvas>();
      engine::GameObject& icon = s.CreateObject("Icon", &hud.GetTransform());
      counter = &icon.AddComponent<engine::RectTransform>();
      // Anchored to the upper-left corner of a canvas 1920 high, so the offset (100, -60) puts the
      // counter at (100, 1860), measured from the lower left.
      counter->SetAnchors({0.f, 1.f}, {0.f, 1.f});
      counter->SetAnchoredPosition({100.f, -60.f});
      counter->SetSizeDelta({80.f, 80.f});
      flight = &hud.AddComponent<CoinFlight>();
      flight->Configure({.canvas = &canvas, .counter = counter, .camera = camera});
    });
    scene = &world.Scenes().LoadSceneNow(0);
    // The screen size is set before the first step, so that frame already runs with the 540 x 960
    // screen.
    scene->Get<engine::UiPointer>().SetScreenSize({540.f, 960.f});
    world.Step(kFlightFrame);
  }
  std::vector<engine::RectTransform*> Coins() const {
    std::vector<engine::RectTransform*> coins;
    for (engine::RectTransform* r : scene->FindComponents<engine::RectTransform>())
      if (r->GetGameObject().Name() == "FlyingCoin" && !r->GetGameObject().IsDestroyed()) coins.push_back(r);
    return coins;
  }
};

TEST(CoinFlight, WorldPointsMapOntoTheCanvasAsTheCameraShowsThem) {
  FlightWorld w;
  // The orthographic size is half the visible height: 32 units up, and 32 x 540 / 960 = 18
  // sideways. 18 units cover 540 canvas units, 30 for each. The last case, 9 left and 16 up, gives
  // 540 - 270 = 270 and 960 + 480 = 1440; its depth of 10 changes nothing.
  const float halfWidth = 32.f * 540.f / 960.f;
  const struct {
    engine::Vec3 world;
    engine::Vec2 canvas;
  } cases[] = {
      {{0.f, 0.f, 0.f}, {540.f, 960.f}},
      {{halfWidth, 0.f, 0.f}, {1080.f, 960.f}},
      {{-halfWidth * 0.5f, 16.f, 10.f}, {270.f, 1440.f}},
  };
  for (const auto& c : cases) {
    const engine::Vec2 p = w.flight->CanvasPointOf(c.world);
    EXPECT_NEAR(p.x, c.canvas.x, 0.5f);
    EXPECT_NEAR(p.y, c.canvas.y, 0.5f);
  }
  EXPECT_NEAR(w.flight->CounterPoint().x, 100.f, 0.5f);
  EXPECT_NEAR(w.flight->CounterPoint().y, 1860.f, 0.5f);
}

TEST(CoinFlight, CoinsStartWhereTheKillShowsLandOnTheCounterAndAreGone) {
  FlightWorld w;
  w.flight->Launch({0.f, 0.f, 0.f});
  const auto coins = w.Coins();
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_EQ(w.flight->InFlight(), 3);
  EXPECT_EQ(coins[0]->AnchoredPosition(), engine::Vec2(540.f, 960.f));
  // Each coin closes in on the counter frame by frame once it has hopped out, until it is gone.
  engine::Ref<engine::RectTransform> first(coins[0]);
  // The hop may carry a coin away from the counter, so distances are compared only after these 12
  // frames, 0.2 s.
  w.world.StepFrames(12, kFlightFrame);
  float closest = 1e9f;
  for (int frame = 0; frame < 60 && first; ++frame) {
    const float d = glm::distance(first->AnchoredPosition(), w.flight->CounterPoint());
    EXPECT_LE(d, closest + 0.01f);
    closest = std::min(closest, d);
    w.world.Step(kFlightFrame);
  }
  EXPECT_FALSE(first) << "the coin is removed on arrival";
  EXPECT_LT(closest, 60.f);
  w.world.StepFrames(20, kFlightFrame);
  EXPECT_TRUE(w.Coins().empty());
  EXPECT_EQ(w.flight->InFlight(), 0);
}

TEST(CoinFlight, AStormOfKillsKeepsTheCoinsInFlightWithinTheCap) {
  FlightWorld w;
  // 30 launches of 3 would make 90 coins; the cap holds them at 24.
  for (int i = 0; i < 30; ++i) w.flight->Launch({0.f, 0.f, 0.f});
  EXPECT_EQ(w.flight->InFlight(), 24);
  EXPECT_EQ(w.Coins().size(), 24u);
  w.world.StepFrames(90, kFlightFrame);
  EXPECT_EQ(w.flight->InFlight(), 0);
  // Landed coins must free their places, or this launch would be cut short.
  w.flight->Launch({0.f, 0.f, 0.f});
  EXPECT_EQ(w.flight->InFlight(), 3);
}

TEST(CoinFlight, ACoinBurstSendsItsCoinsToTheEnabledFlightOnly) {
  FlightWorld w;
  engine::GameObject& burst = w.scene->CreateTemplate("Coins", [](engine::GameObject& o) { o.AddComponent<FlyToCounter>(); });
  w.scene->Instantiate(burst, {0.f, 0.f, 0.f}, engine::QuatIdentity());
  // The burst launches its coins during a frame, not inside Instantiate.
  w.world.Step(kFlightFrame);
  EXPECT_EQ(w.flight->InFlight(), 3);
  w.world.StepFrames(90, kFlightFrame);
  w.flight->SetEnabled(false);
  w.scene->Instantiate(burst, {0.f, 0.f, 0.f}, engine::QuatIdentity());
  w.world.Step(kFlightFrame);
  EXPECT_EQ(w.flight->InFlight(), 0);
}

}  // namespace
