/*
 * Picks the camera a scene is seen through and shakes its view with decaying sine waves.
 * GenerateImpulse stores a strength, direction and phase; Update ages the impulses, Offset sums
 * them, and ViewPosition adds that sum without writing it to the transform. Enabled cameras
 * register in the scene's ActiveSet, which Main scans.
 */
#include "engine/services/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float kMinOrthographicSize = 0.01f;
constexpr float kTwoPi = 6.2831853f;
constexpr std::size_t kMaxImpulses = 8;
}  // namespace

void VirtualCamera::SetOrthographicSize(float size) {
  _orthographicSize = std::isfinite(size) ? std::max(size, kMinOrthographicSize) : _orthographicSize;
}

void VirtualCamera::SetClipPlanes(float nearClip, float farClip) {
  // Written as a negation so that a NaN bound is refused too; the old pair then stays whole.
  if (!(nearClip < farClip)) return;
  _near = nearClip;
  _far = farClip;
}

float VirtualCamera::HalfHeight(float aspect) const {
  if (!(aspect > 0.f) || _minHalfWidth <= 0.f) return _orthographicSize;
  // With a half-width floor of 10, an aspect of 0.25 needs a half-height of 40, which replaces a
  // size of 25.
  return std::max(_orthographicSize, _minHalfWidth / aspect);
}

Vec3 VirtualCamera::ShakeOffset() const {
  Vec3 sum(0.f);
  for (const CameraImpulseSource* s : GetGameObject().GetComponents<CameraImpulseSource>())
    if (s->IsActiveAndEnabled()) sum += s->Offset();
  return sum;
}

Vec3 VirtualCamera::ViewPosition() const { return GetTransform().Position() + ShakeOffset(); }

VirtualCamera* VirtualCamera::Main(Scene& scene) {
  VirtualCamera* best = nullptr;
  // On equal priority the earlier entry wins, and Remove moves the last entry into the gap, so
  // ties can change hands.
  for (VirtualCamera* c : scene.Get<ActiveSet<VirtualCamera>>().Items())
    if (!best || c->_priority > best->_priority) best = c;
  return best;
}

void VirtualCamera::OnEnable() { GetScene().Get<ActiveSet<VirtualCamera>>().Add(this); }
void VirtualCamera::OnDisable() { GetScene().Get<ActiveSet<VirtualCamera>>().Remove(this); }

void CameraImpulseSource::SetDuration(float seconds) {
  if (seconds > 0.f && std::isfinite(seconds)) _duration = seconds;
}

void CameraImpulseSource::GenerateImpulse(float strength) {
  if (!std::isfinite(strength) || strength == 0.f) return;
  // A burst of hits keeps the newest impulses; the oldest have mostly died away.
  if (_impulses.size() >= kMaxImpulses) _impulses.erase(_impulses.begin());
  Vec3 dir = NextDirection();
  _seed = _seed * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the phase's fraction stays below 1.
  float phase = static_cast<float>(_seed >> 8) / 16777216.f * kTwoPi;
  _impulses.push_back({strength, 0.f, dir, phase});
}

Vec3 CameraImpulseSource::Offset() const {
  Vec3 sum(0.f);
  for (const Impulse& i : _impulses) {
    float left = 1.f - i.age / _duration;
    // Squared, so halfway through the duration a quarter of the strength is left.
    float envelope = left * left;
    sum += i.direction * (i.strength * _amplitude * envelope * std::sin(kTwoPi * _frequency * i.age + i.phase));
  }
  return sum;
}

void CameraImpulseSource::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  for (Impulse& i : _impulses) i.age += dt;
  std::erase_if(_impulses, [this](const Impulse& i) { return i.age >= _duration; });
}

Vec3 CameraImpulseSource::NextDirection() {
  auto next = [this] {
    _seed = _seed * 1664525u + 1013904223u;
    return static_cast<float>(_seed >> 8) / 16777216.f * 2.f - 1.f;
  };
  for (;;) {
    Vec3 v(next(), next(), next());
    float len2 = glm::dot(v, v);
    // Points outside the unit ball are redrawn, since the cube's corners would favour diagonals;
    // very short vectors are too close to zero to normalise well.
    if (len2 > 0.01f && len2 <= 1.f) return v / std::sqrt(len2);
  }
}

}  // namespace engine
