#pragma once
// A burst of small particles simulated in game time (a pause holds them, a faster game speeds
// them), for a renderer to draw as camera-facing quads. Particles live in world space: moving
// the effect's object after a burst does not drag the particles along.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/services/visual_registry.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  struct Burst {
    int count = 12;
    Vec4 color{1.f, 0.85f, 0.4f, 1.f};
    // Colour reached at the end of a particle's life; alpha fades with it.
    Vec4 endColor{1.f, 0.5f, 0.2f, 0.f};
    float speed = 4.f;
    // Speeds spread uniformly over [speed × (1 − speedJitter), speed].
    float speedJitter = 0.5f;
    float lifetime = 0.6f;
    float gravity = 9.81f;
    // Diameter in world units at birth; shrinks to endSize.
    float size = 0.35f;
    float endSize = 0.05f;
    // Half-angle in degrees of the cone of directions around the object's up axis; 180 = all.
    float spread = 70.f;
  };

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float speedScale;
  };

  ParticleEffect() = default;
  explicit ParticleEffect(Burst burst) : _burst(burst) {}

  const Burst& Settings() const { return _burst; }
  void SetSettings(const Burst& burst) { _burst = burst; }
  // Plays a burst as soon as the object is enabled (copies made from a template play at once).
  bool PlayOnEnable() const { return _playOnEnable; }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }
  // Destroys the object once the last particle has died (for objects made from templates).
  bool DestroyWhenDone() const { return _destroyWhenDone; }
  void SetDestroyWhenDone(bool destroy) { _destroyWhenDone = destroy; }

  // Adds one burst at the object's position; bursts already flying keep going.
  void Play();
  void Stop() { _particles.clear(); }
  bool IsPlaying() const { return !_particles.empty(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Looks of a particle at its current age.
  Vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class ActiveSet<ParticleEffect>;
  Vec3 RandomDirection();
  float Random01();

  Burst _burst;
  bool _playOnEnable = true;
  bool _destroyWhenDone = false;
  bool _finished = false;
  // Own generator: effects must not draw from the game's shared one and shift its results.
  unsigned _seed = 0x2545f491u;
  std::vector<Particle> _particles;
  int _activeSlot = -1;
};

}  // namespace engine
