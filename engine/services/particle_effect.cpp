/*
 * Simulates bursts of particles. Play adds a burst at the object's position, Update moves, ages
 * and removes particles, and ColorOf and SizeOf derive their look from age. While enabled, the
 * effect is listed in the scene's ActiveSet. _finished links the two halves: Play resets it, and
 * Update sets it once the last particle is gone, which can also destroy the object.
 */
#include "engine/services/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float kDeg = 3.14159265f / 180.f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void ParticleEffect::Play() {
  const Vec3 origin = GetTransform().Position();
  const int count = std::max(_burst.count, 0);
  _particles.reserve(_particles.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Jitter only slows particles: 0.25 gives scales from 1 down to about 0.75. Likewise a
    // lifetime of 2 becomes 1.4 to 2.
    float speedScale = 1.f - _burst.speedJitter * Random01();
    float life = _burst.lifetime * (0.7f + 0.3f * Random01());
    _particles.push_back({origin, RandomDirection() * (_burst.speed * speedScale), 0.f, life, speedScale});
  }
  _finished = false;
  if (count == 0) _finished = true;
}

Vec4 ParticleEffect::ColorOf(const Particle& p) const {
  // A lifetime of zero counts as fully aged, which avoids dividing by it.
  float t = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
  return glm::mix(_burst.color, _burst.endColor, t);
}

float ParticleEffect::SizeOf(const Particle& p) const {
  float t = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
  return Lerp(_burst.size, _burst.endSize, t);
}

void ParticleEffect::OnEnable() {
  GetScene().Get<ActiveSet<ParticleEffect>>().Add(this);
  if (_playOnEnable) Play();
}

void ParticleEffect::OnDisable() { GetScene().Get<ActiveSet<ParticleEffect>>().Remove(this); }

void ParticleEffect::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  const bool hadParticles = !_particles.empty();
  for (Particle& p : _particles) {
    // Velocity changes first, so the move below already includes this frame's gravity.
    p.velocity.y -= _burst.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // An effect that held no particles before this step is not marked finished here.
  if (hadParticles && _particles.empty()) _finished = true;
  if (_finished && _destroyWhenDone && !GetGameObject().IsDestroyed()) GetScene().Destroy(GetGameObject());
}

float ParticleEffect::Random01() {
  // A xorshift generator: a seed of zero would stay zero for good, so it must start nonzero.
  _seed ^= _seed << 13;
  _seed ^= _seed >> 17;
  _seed ^= _seed << 5;
  // For a 32-bit seed, the 24 bits left fit a float exactly, so the result is below 1.
  return static_cast<float>(_seed >> 8) / 16777216.f;
}

Vec3 ParticleEffect::RandomDirection() {
  // Uniform over the spherical cap of half-angle `spread` around the object's up axis.
  const float spread = std::clamp(_burst.spread, 0.f, 180.f) * kDeg;
  // Equal steps of the cosine cover equal areas of the sphere, so directions do not crowd around
  // the axis. A spread of 90 gives cosines from 1 down to about 0.
  const float cosTheta = 1.f - Random01() * (1.f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = Random01() * kTwoPi;
  const Vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  return GetTransform().Rotation() * local;
}

}  // namespace engine
