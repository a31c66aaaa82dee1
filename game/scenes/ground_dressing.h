#pragma once
// What stands on a biome's ground round the arena: trees, rocks, cacti, tufts, snow drifts. Only
// looks (no collider, nothing the mobs steer round), all outside the spawn ring so no mob walks
// through one, scattered from a seed of their own: the play's random numbers never see them.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace Scenes {

struct GroundDressingSetup {
  std::string biome;          // its name picks the kinds of props
  std::uint32_t seed = 1;     // the same seed, the same place
  float clearRadius = 22.f;   // nothing nearer the centre than this
  float reach = 60.f;         // half the side of the square that gets props
  int count = 110;
};

// Adds the props under `dressing`, standing on the ground at its local y = `surfaceY`, and
// shows them only while the camera films this biome: the others' props cost no draw.
void DressGround(engine::GameObject& dressing, const GroundDressingSetup& setup, float surfaceY);

// Keeps its object's props shown while the scene's camera is within `reach` (on the ground's
// plane) of the object.
class ShownNearCamera : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* props = nullptr;
    float reach = 0.f;
  };

  void Configure(const Setup& setup);
  void Update() override;

 private:
  engine::GameObject* _props = nullptr;
  float _reach = 0.f;
};

}  // namespace Scenes
