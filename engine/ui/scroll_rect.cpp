/*
 * Scrolls content by a 0..1 value, kept by the scrollbar if there is one and in _position
 * otherwise. DragBy moves the view at once and also sums the distance, which Update turns into a
 * speed. After EndDrag, Update glides at that speed until it gets too slow or the view can move no
 * further. Update ends with Apply, so a changed scrollbar value or content height takes effect
 * each frame.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* content) {
  _content = content;
  if (!content) return;
  content->SetAnchors({content->AnchorMin().x, 1.f}, {content->AnchorMax().x, 1.f});
  content->SetPivot({content->Pivot().x, 1.f});
}

float ScrollRect::ViewportHeight() const {
  const RectTransform* viewport = GetComponent<RectTransform>();
  if (!viewport) return 0.f;
  return viewport->CanvasRect(GetScene().Get<UiPointer>().ScreenSize()).height;
}

float ScrollRect::Overflow() const {
  const RectTransform* content = _content.Get();
  if (!content) return 0.f;
  return std::max(0.f, content->SizeDelta().y - ViewportHeight());
}

namespace {
// Share of the gliding speed left after one second, and the speed (canvas units a second)
// below which the view stands still.
constexpr float kGlideKeptPerSecond = 0.135f;
constexpr float kStillSpeed = 20.f;
// How quickly the measured speed follows the finger, per second.
constexpr float kSpeedFollowing = 10.f;
}  // namespace

float ScrollRect::Value() const {
  const Scrollbar* bar = _scrollbar.Get();
  return bar ? bar->Value() : _position;
}

bool ScrollRect::ScrollBy(float canvasUnits) {
  const float overflow = Overflow();
  // A NaN would pass through the clamp below and stay in _position.
  if (overflow <= 0.f || !std::isfinite(canvasUnits)) return false;
  const float before = Value();
  // With an overflow of 200, moving by 50 lowers the value by 0.25; from 1 that gives 0.75, and
  // Apply puts the content 50 up.
  const float value = before - canvasUnits / overflow;
  if (Scrollbar* bar = _scrollbar.Get())
    bar->SetValue(value);
  else
    _position = std::clamp(value, 0.f, 1.f);
  Apply();
  // Compared after clamping, so a push against an end reports false.
  return Value() != before;
}

void ScrollRect::BeginDrag() {
  _dragging = true;
  _draggedThisFrame = 0.f;
  _velocity = 0.f;
}

bool ScrollRect::DragBy(float canvasUnits) {
  _draggedThisFrame += canvasUnits;
  return ScrollBy(canvasUnits);
}

void ScrollRect::EndDrag() {
  _dragging = false;
  _draggedThisFrame = 0.f;
  if (std::abs(_velocity) < kStillSpeed) _velocity = 0.f;
}

void ScrollRect::Update() {
  const float dt = GetWorld().GetTime().UnscaledDeltaTime();
  // When no time has passed, the summed distance waits for the next frame instead of being divided
  // by zero.
  if (_dragging && dt > 0.f) {
    const float measured = _draggedThisFrame / dt;
    // Blends towards the measured speed: a 0.02 s frame closes a fifth of the gap. The cap at 1
    // stops a long frame from overshooting.
    _velocity += (measured - _velocity) * std::min(1.f, dt * kSpeedFollowing);
    _draggedThisFrame = 0.f;
  } else if (!_dragging && _velocity != 0.f) {
    if (!ScrollBy(_velocity * dt)) _velocity = 0.f;
    // The power of dt makes the slowdown independent of frame rate: two half-second frames keep
    // the same share as one full second.
    _velocity *= std::pow(kGlideKeptPerSecond, dt);
    if (std::abs(_velocity) < kStillSpeed) _velocity = 0.f;
  }
  Apply();
}

void ScrollRect::Apply() {
  RectTransform* content = _content.Get();
  if (!content) return;
  Scrollbar* bar = _scrollbar.Get();
  const float value = bar ? bar->Value() : _position;
  const Vec2 pos = content->AnchoredPosition();
  content->SetAnchoredPosition({pos.x, (1.f - value) * Overflow()});
  if (bar) {
    const float contentHeight = content->SizeDelta().y;
    bar->SetSize(contentHeight > 0.f ? ViewportHeight() / contentHeight : 1.f);
  }
}

}  // namespace engine
