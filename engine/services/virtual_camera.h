#pragma once
// The scene's camera as the game sees it: placed by its object's transform, looking along the
// transform's forward, with an orthographic view `OrthographicSize` world units high from the
// centre to the top edge. A renderer draws through the enabled camera of highest priority.
#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/services/visual_registry.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  float OrthographicSize() const { return _orthographicSize; }
  // Sizes at or below zero would collapse the view; they are kept at a small positive floor.
  void SetOrthographicSize(float size);
  // A floor under the view's half-width in world units: on a screen too narrow to show that much
  // at OrthographicSize, the view widens (and so grows taller) until it does. 0: no floor.
  float MinHalfWidth() const { return _minHalfWidth; }
  void SetMinHalfWidth(float halfWidth) { _minHalfWidth = std::max(halfWidth, 0.f); }
  // Half the height of the view, in world units, on a screen of this aspect (width / height).
  float HalfHeight(float aspect) const;
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  float NearClip() const { return _near; }
  float FarClip() const { return _far; }
  void SetClipPlanes(float nearClip, float farClip);

  // Displacement of the view by the impulse sources on this object at this moment.
  Vec3 ShakeOffset() const;
  // Where the view stands now: the transform's position plus the shake.
  Vec3 ViewPosition() const;

  // The enabled camera of highest priority in the scene, or null.
  static VirtualCamera* Main(Scene& scene);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ActiveSet<VirtualCamera>;
  float _orthographicSize = 25.f;
  float _minHalfWidth = 0.f;
  float _near = 0.1f;
  float _far = 500.f;
  int _priority = 0;
  int _activeSlot = -1;
};

// Shakes the camera on its own object. Each impulse displaces the view along a random direction
// with an oscillation whose amplitude dies away over `Duration` seconds of game time, so a pause
// holds the shake and a faster game shortens it.
class CameraImpulseSource : public Component {
 public:
  void GenerateImpulse(float strength);

  // World units of displacement per unit of strength at the start of an impulse.
  float Amplitude() const { return _amplitude; }
  void SetAmplitude(float amplitude) { _amplitude = amplitude; }
  float Duration() const { return _duration; }
  void SetDuration(float seconds);
  float Frequency() const { return _frequency; }
  void SetFrequency(float hertz) { _frequency = hertz; }

  Vec3 Offset() const;
  bool IsShaking() const { return !_impulses.empty(); }

  void Update() override;

 private:
  struct Impulse {
    float strength;
    float age;
    Vec3 direction;
    float phase;
  };
  Vec3 NextDirection();

  float _amplitude = 0.15f;
  float _duration = 0.35f;
  float _frequency = 18.f;
  unsigned _seed = 0x9e3779b9u;
  std::vector<Impulse> _impulses;
};

}  // namespace engine
