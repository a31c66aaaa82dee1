#pragma once
// Mob templates of each kind, built from their statistics and look.
#include <span>
#include <string_view>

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

// A kind of mob: the behaviour it adds to a template (one of the Mob classes) and its look.
struct MobKindRow {
  const char* id;  // a template's "kind" in game_scene.json
  ::Mob::Mob& (*addBehaviour)(engine::GameObject& mob, engine::GameObject& look, const MobTemplateParts& parts);
  void (*addLook)(engine::GameObject& look, const MobData& data);
};

std::span<const MobKindRow> MobKinds();
// nullptr for an id no kind has.
const MobKindRow* FindMobKind(std::string_view id);

// `isBoss` gives the template a boss's crown and health bar; the statistics say the rest.
::Mob::Mob& BuildMobTemplate(engine::Scene& scene, const MobData& data, bool isBoss, const MobTemplateParts& parts);

}  // namespace Scenes
