#pragma once
// What stands on a biome's ground round the arena: trees, rocks, cacti, tufts, snow drifts. Only
// looks (no collider, nothing the mobs steer round), all outside the spawn ring so no mob walks
// through one, scattered from a seed of their own: the play's random numbers never see them.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace Scenes {

struct GroundDressingSetup {
  std::string biome;          // its name picks the kinds of props
  std::uint32_t seed = 1;     // the same seed, the same place
  float clearRadius = 22.f;   // nothing nearer the centre than this
  float reach = 60.f;         // half the side of the square that gets props
  int count = 140;
};

// Adds the props as children of `ground`, standing on its top face (local y = `surfaceY`).
void DressGround(engine::GameObject& ground, const GroundDressingSetup& setup, float surfaceY);

}  // namespace Scenes
