/*
 * Enters a round obstacle in the scene's Navigation while enabled and withdraws it when disabled.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/core/scene.h"
#include "engine/nav/navigation.h"

namespace engine {

NavObstacle::NavObstacle(float radius) : _radius(radius > 0.f ? radius : 0.f) {}

void NavObstacle::OnEnable() {
  _navigation = &GetScene().Get<Navigation>();
  _navigation->RegisterObstacle(*this);
}

void NavObstacle::OnDisable() {
  // Navigation's destructor nulls this pointer, so disabling afterwards skips the call.
  if (_navigation) _navigation->UnregisterObstacle(*this);
}

void NavObstacle::SetRadius(float radius) { _radius = radius > 0.f ? radius : 0.f; }

}  // namespace engine
