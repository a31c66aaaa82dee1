#pragma once
// A round solid obstacle (the tower): agents stop at its rim and never walk into it.
#include "engine/core/component.h"

namespace engine {

class Navigation;

class NavObstacle : public Component {
 public:
  explicit NavObstacle(float radius = 0.5f);

  void OnEnable() override;
  void OnDisable() override;

  float Radius() const { return _radius; }
  // Negative values are taken as 0.
  void SetRadius(float radius);

 private:
  friend class Navigation;
  float _radius;
  Navigation* _navigation = nullptr;
  int _slot = -1;
};

}  // namespace engine
