#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// Shows how far a bow is drawn by activating one of its drawn-stage objects.
class Bow : public engine::Component {
 public:
  float Tension() const { return _tension; }
  // Clamped to [0, 1]; shows the nearest stage (ties to even).
  void SetTension(float value);

  // Scene data.
  struct Setup {
    std::vector<engine::GameObject*> frames;
  };

  void Configure(const Setup& setup) { frames.assign(setup.frames.begin(), setup.frames.end()); }

  // The drawn stages, from slack (index 0) to fully drawn (last).
  std::vector<engine::Ref<engine::GameObject>> frames;

 private:
  float _tension = 0.f;
};
