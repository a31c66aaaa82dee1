#pragma once
// Walks its object over the flat play area towards a destination, keeping the object's height.
// While enabled it steers and moves; disabled, it does neither.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Only x and z count. Returns false (and changes nothing) for a non-finite point.
  bool SetDestination(Vec3 target);
  Vec3 Destination() const { return _destination; }
  bool HasPath() const { return _hasPath; }
  void ResetPath();

  // Negative values are taken as 0.
  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  float Acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  // Degrees per second at which the object turns to face its steering direction.
  float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);

  // A stopped agent keeps its destination, slows to a stand and is not pushed by others.
  bool IsStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped) { _isStopped = stopped; }

  // Horizontal velocity. Writing it pushes the agent; it then steers back with its acceleration.
  Vec3 Velocity() const { return _velocity; }
  void SetVelocity(Vec3 velocity);

  // Horizontal distance to where the agent is heading (an obstacle's rim when the destination
  // lies inside one), as of the last navigation step.
  float RemainingDistance() const { return _remainingDistance; }
  bool HasArrived() const { return _hasPath && _remainingDistance <= _stoppingDistance + kArrivalSlack; }

  static constexpr float kArrivalSlack = 0.05f;

 private:
  friend class Navigation;

  Vec3 _destination{0.f};
  bool _hasPath = false;
  float _speed = 3.5f;
  float _acceleration = 8.f;
  float _angularSpeed = 120.f;
  float _radius = 0.5f;
  float _stoppingDistance = 0.f;
  bool _isStopped = false;
  Vec3 _velocity{0.f};
  float _remainingDistance = 0.f;
  Navigation* _navigation = nullptr;
  int _slot = -1;
};

}  // namespace engine
