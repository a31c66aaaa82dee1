#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
class Canvas;
class RectTransform;
class VirtualCamera;
}  // namespace engine

// Coins of a kill that jump up where the mob fell and fly across the screen into the coins
// counter, on a screen-space canvas; a coin burst asks it to play through FlyToCounter.
// Only a picture: the money is paid when the kill is, not when the coins arrive.
class CoinFlight : public engine::Component {
 public:
  struct Setup {
    engine::Canvas* canvas = nullptr;           // the coins fly on it
    engine::RectTransform* counter = nullptr;  // where the coins land, on the same canvas
    engine::VirtualCamera* camera = nullptr;
    int coinsPerBurst = 3;
    int maxInFlight = 24;  // a storm of kills shows a steady stream, not hundreds of coins
    float flightTime = 0.55f;
  };

  void Configure(const Setup& setup);
  // Starts coins from the screen point where `worldPoint` shows.
  void Launch(engine::Vec3 worldPoint);
  int InFlight() const { return _inFlight; }

  // The canvas point (canvas units from its lower-left corner) where `worldPoint` shows now.
  engine::Vec2 CanvasPointOf(engine::Vec3 worldPoint) const;
  engine::Vec2 CounterPoint() const;

  void OnEnable() override;

 private:
  void LaunchCoin(engine::Vec2 from, engine::Vec2 spread, float delay);
  engine::Vec2 ScreenSize() const;

  engine::Ref<engine::RectTransform> _counter;
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<engine::Canvas> _canvas;
  int _coinsPerBurst = 3;
  int _maxInFlight = 24;
  float _flightTime = 0.55f;
  int _inFlight = 0;
  unsigned _seed = 0x51ed27u;  // own numbers: the look never draws from the game's generator
};

// The scene's enabled CoinFlight, found at once by every coin burst (a crowd's kills would
// otherwise search the whole scene each): scene.Get<CoinFlightSlot>().
struct CoinFlightSlot {
  explicit CoinFlightSlot(engine::Scene&) {}
  engine::Ref<CoinFlight> flight;
};

// On a coin-burst template: each copy sends its coins to the scene's CoinFlight when it appears.
class FlyToCounter : public engine::Component {
 public:
  void Start() override;
};
