#pragma once
// The tower's abilities in the game scene: the skill bar (one round button per skill in a row
// under the play area, each with a radial recharge overlay), the skills' effects on the tower,
// the ring of spheres round it and the holding bonus.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Tower {
class Tower;
}
class DamageText;

namespace SaveSystem {
class SkillCatalogue;
}

namespace Scenes {

struct TowerData;

struct AbilityTemplates {
  DamageText* damageText = nullptr;
  engine::GameObject* coins = nullptr;
};

// The tower object must carry its TowerSkills.
void BuildTowerAbilities(engine::Scene& scene, ::Tower::Tower& tower, const TowerData& look,
                         const SaveSystem::SkillCatalogue& skills, const AbilityTemplates& templates);

}  // namespace Scenes
