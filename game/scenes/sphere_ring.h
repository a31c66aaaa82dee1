#pragma once
// What the tower's abilities look like on the tower: the effect of each active skill and the
// ring of spheres that circles it.
namespace engine {
class GameObject;
}
namespace Tower {
class TowerSkills;
}

namespace SaveSystem {
class SkillCatalogue;
}

namespace Scenes {

struct AbilityTemplates;
struct TowerData;

// Enough spheres for the highest SpheresCount value.
inline constexpr int kRingSpheres = 8;

void BuildSkillEffects(engine::GameObject& tower, ::Tower::TowerSkills& skills, const TowerData& look,
                       const SaveSystem::SkillCatalogue& kinds);
void BuildSphereRing(engine::GameObject& tower, const TowerData& look, const AbilityTemplates& templates);

}  // namespace Scenes
