#pragma once
// The tuning of the main menu, read from data/main_menu.json and checked before anything is
// built: a slot price list too short for the slot count would leave the view nothing to show.
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/store_data.h"

namespace Scenes {

struct SkillsShopData {
  // Vertical anchored positions of the panel.
  float openPosition = 0.f;
  float closedPosition = 3000.f;
  // Entry n: the price of the next slot while n are bought; reaches index maxSkillSlots (4).
  std::vector<int> slotCosts = {0, 300, 700, 1200, 0};
};

struct MainMenuData {
  SkillsShopData skillsShop;
  StoreData store;
};

// engine::JsonError "<file>: <field>: expected <what>" when the data cannot be used.
MainMenuData ParseMainMenuData(const std::string& text, const std::string& fileName);
std::shared_ptr<const MainMenuData> RequireMainMenuData(const std::string& path);

}  // namespace Scenes
