#pragma once
// The in-game shop: three tab buttons along the bottom of the screen ("ShopDamageTab",
// "ShopDefenceTab", "ShopIncomeTab") and the panel they slide up above them, whose tabs hold
// the 10, 10 and 6 upgrades of their group, two a row. The tabs show the rows unlocked in the
// main-menu store.
namespace engine {
class Button;
class Scene;
}  // namespace engine
namespace UI::SessionShop {
class SessionShop;
}

namespace SaveSystem {
class UpgradeCatalogue;
}

namespace Scenes {

struct SessionShopParts {
  UI::SessionShop::SessionShop* shop = nullptr;
  // The damage tab's button is the one the first-time guide points at.
  engine::Button* damageButton = nullptr;
  engine::Button* defenceButton = nullptr;
  engine::Button* incomeButton = nullptr;
};

SessionShopParts BuildSessionShop(engine::Scene& scene, const SaveSystem::UpgradeCatalogue& upgrades);

}  // namespace Scenes
