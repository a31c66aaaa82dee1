#pragma once
// The skills shop panel of the main menu: the equipped-slots row with its buy button, and a
// scrolling list of one inventory cell per skill (buy view, or bought view with upgrade and
// equip). Widget names end in the skill's name: "BuySkillButton RapidFire",
// "UpgradeSkillButton Shield", "EquipSkillButton Luckiness".
namespace engine {
class GameObject;
}
namespace SkillsShop {
class SkillsShop;
}

namespace SaveSystem {
class SkillCatalogue;
}

namespace Scenes {

struct SkillsShopData;

SkillsShop::SkillsShop& BuildSkillsShopPanel(engine::GameObject& canvas, const SkillsShopData& data,
                                             const SaveSystem::SkillCatalogue& skills);

}  // namespace Scenes
