/*
 * Holds an agent's settings and movement state, while Navigation does the walking. Enabling
 * registers the agent with the scene's Navigation, which reads these fields each step and writes
 * back velocity and remaining distance. Setters therefore take effect at the next step.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"

namespace engine {

namespace {
// NaN fails the comparison too and becomes 0.
float NonNegative(float v) { return v > 0.f ? v : 0.f; }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavMeshAgent::OnEnable() {
  _navigation = &GetScene().Get<Navigation>();
  _navigation->RegisterAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (_navigation) _navigation->UnregisterAgent(*this);
  _velocity = Vec3(0.f);  // a body switched back on does not carry an old push
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!Finite(target)) return false;
  _destination = target;
  _hasPath = true;
  const Vec3 from = GetTransform().Position();
  const Vec3 goal = _navigation ? _navigation->ResolveGoal(from, target, _radius) : target;
  // Set at once, so HasArrived does not judge the new destination by an old distance. Heading for
  // the centre of a radius 2 obstacle from 10 away, a radius 0.5 agent has 7.5 left.
  _remainingDistance = DistanceXZ(from, goal);
  return true;
}

void NavMeshAgent::ResetPath() {
  _hasPath = false;
  _remainingDistance = 0.f;
}

void NavMeshAgent::SetSpeed(float speed) { _speed = NonNegative(speed); }
void NavMeshAgent::SetAcceleration(float acceleration) { _acceleration = NonNegative(acceleration); }
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { _angularSpeed = NonNegative(degreesPerSecond); }
void NavMeshAgent::SetRadius(float radius) { _radius = NonNegative(radius); }
void NavMeshAgent::SetStoppingDistance(float distance) { _stoppingDistance = NonNegative(distance); }

void NavMeshAgent::SetVelocity(Vec3 velocity) {
  if (!Finite(velocity)) return;
  _velocity = Vec3(velocity.x, 0.f, velocity.z);
}

}  // namespace engine
