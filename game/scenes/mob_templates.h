#pragma once
// Mob templates of each kind, built from their statistics and look.
#include "game/scenes/game_scene_data.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Mob {
class Mob;
}
class Arrow;

namespace Scenes {

// What the templates of one scene share.
struct MobTemplateParts {
  Arrow* mobArrowTemplate = nullptr;
  engine::GameObject* explosionTemplate = nullptr;
  // Euler angles in degrees at which a boss's health bar stands: facing the camera.
  engine::Vec3 bossBarRotation{0.f};
};

// `isBoss` gives the template a boss's crown and health bar; the statistics say the rest.
::Mob::Mob& BuildMobTemplate(engine::Scene& scene, const MobData& data, bool isBoss, const MobTemplateParts& parts);

}  // namespace Scenes
