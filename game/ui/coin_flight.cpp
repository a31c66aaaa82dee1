/*
 * Turns a world position into a burst of coin images that hop up and then fly to the counter on
 * the canvas. FlyToCounter reaches the flight through the scene's slot, which OnEnable fills;
 * Launch projects the point and LaunchCoin builds each coin and chains its two tweens. Both read
 * _inFlight, raised as a coin is made and lowered as it lands, to cap how many are up at once.
 */
#include "game/ui/coin_flight.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/virtual_camera.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_tweens.h"

namespace {
constexpr float kCoinSize = 58.f;
}

void CoinFlight::Configure(const Setup& setup) {
  _canvas = setup.canvas;
  _counter = setup.counter;
  _camera = setup.camera;
  _coinsPerBurst = setup.coinsPerBurst;
  _maxInFlight = setup.maxInFlight;
  _flightTime = setup.flightTime;
}

// The coins fly on the canvas's own rectangle, whichever part of it the flight sits on.
void CoinFlight::OnEnable() { GetScene().Get<CoinFlightSlot>().flight = this; }

engine::Vec2 CoinFlight::ScreenSize() const { return GetScene().Get<engine::UiPointer>().ScreenSize(); }

// Projects the offset from the camera onto its right and up axes and ignores depth, as suits an
// orthographic view. A point on the view axis gives 0 on both axes and so the canvas middle; a
// point out of view lands outside the canvas, since nothing is clamped.
engine::Vec2 CoinFlight::CanvasPointOf(engine::Vec3 worldPoint) const {
  const engine::Canvas* canvas = _canvas.Get();
  const engine::VirtualCamera* camera = _camera.Get();
  if (!canvas || !camera) return {0.f, 0.f};
  const engine::Vec2 screen = ScreenSize();
  const engine::Vec2 size = canvas->CanvasSize(screen);
  const engine::Quat r = camera->GetTransform().Rotation();
  const engine::Vec3 d = worldPoint - camera->ViewPosition();
  const float aspect = screen.x / std::max(screen.y, 1.f);
  const float halfHeight = camera->HalfHeight(aspect);
  const float halfWidth = halfHeight * aspect;
  const engine::Vec2 ndc{glm::dot(d, r * engine::kRight) / halfWidth, glm::dot(d, r * engine::kUp) / halfHeight};
  return (ndc + engine::Vec2(1.f)) * 0.5f * size;
}

engine::Vec2 CoinFlight::CounterPoint() const {
  const engine::RectTransform* counter = _counter.Get();
  if (!counter) return {0.f, 0.f};
  const engine::Rect r = counter->CanvasRect(ScreenSize());
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// LaunchCoin raises _inFlight within the loop, so the cap holds mid-burst: with 23 of 24 coins up,
// a burst of 3 starts one.
void CoinFlight::Launch(engine::Vec3 worldPoint) {
  if (!_canvas || !_camera || !_counter) return;
  const engine::Vec2 from = CanvasPointOf(worldPoint);
  for (int i = 0; i < _coinsPerBurst && _inFlight < _maxInFlight; ++i) {
    // Unsigned overflow wraps, which the generator relies on; the low 8 bits, its least random,
    // are dropped and the other 24 give a turn fraction from 0 to just under 1.
    _seed = _seed * 1664525u + 1013904223u;
    const float angle = static_cast<float>(_seed >> 8) / 16777216.f * 6.2831853f;
    // Sideways up to 70 units either way, but upwards from 14 to 98, so no coin starts by
    // dropping.
    const engine::Vec2 spread = engine::Vec2(std::cos(angle), std::sin(angle) * 0.6f + 0.8f) * 70.f;
    LaunchCoin(from, spread, 0.07f * static_cast<float>(i));
  }
}

// A gold disc with a darker rim: hops out of the kill, then speeds into the counter.
void CoinFlight::LaunchCoin(engine::Vec2 from, engine::Vec2 spread, float delay) {
  engine::GameObject& coin = GetScene().CreateObject("FlyingCoin", &_canvas->GetTransform());
  auto& rect = coin.AddComponent<engine::RectTransform>();
  // Anchored to the lower-left corner, the origin CanvasPointOf measures from.
  rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect.SetAnchoredPosition(from);
  rect.SetSizeDelta({kCoinSize, kCoinSize});
  auto& rim = coin.AddComponent<engine::Image>();
  rim.SetSprite("coin circle");
  rim.SetShape(engine::PictureShape::Ellipse);
  rim.SetColor({0.62f, 0.4f, 0.05f, 1.f});
  // Coins cross the screen over buttons and must not catch their clicks.
  rim.SetRaycastTarget(false);
  engine::GameObject& face = GetScene().CreateObject("Face", &coin.GetTransform());
  auto& faceRect = face.AddComponent<engine::RectTransform>();
  faceRect.SetSizeDelta({kCoinSize * 0.74f, kCoinSize * 0.74f});
  auto& faceImage = face.AddComponent<engine::Image>();
  faceImage.SetSprite("coin circle");
  faceImage.SetShape(engine::PictureShape::Ellipse);
  faceImage.SetColor({1.f, 0.84f, 0.2f, 1.f});
  faceImage.SetRaycastTarget(false);
  ++_inFlight;
  // The callbacks run after this call has returned, when the flight or the coin may be gone, so
  // they hold refs and test them.
  engine::Ref<CoinFlight> self(this);
  engine::Ref<engine::RectTransform> coinRect(rect);
  const float flight = _flightTime;
  engine::TweenAnchor(rect, from + spread, 0.18f)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, coinRect, flight] {
        if (!self || !coinRect) return;
        // The counter's place is read as the hop ends, so a layout change since launch is
        // followed.
        engine::TweenAnchor(*coinRect.Get(), self->CounterPoint(), flight)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([self, coinRect] {
              if (!self) return;
              --self->_inFlight;
              if (coinRect) self->GetScene().Destroy(coinRect->GetGameObject());
            });
      });
}

void FlyToCounter::Start() {
  // The slot is not emptied when the flight is disabled, hence the check.
  if (CoinFlight* flight = GetScene().Get<CoinFlightSlot>().flight.Get())
    if (flight->IsActiveAndEnabled()) flight->Launch(GetTransform().Position());
}
