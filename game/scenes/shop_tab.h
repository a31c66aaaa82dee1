#pragma once
// The parts both upgrade shops are made of: an entry (icon, name, value, buy button with the
// price) and a tab of entries, two a row in a scrolling list with its scrollbar.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/progression/player_data.h"

namespace engine {
class GameObject;
class Scrollbar;
}  // namespace engine

namespace Scenes {

class NarrowLayout;

// Canvas units.
inline constexpr engine::Vec2 kShopEntrySize{485.f, 120.f};
inline constexpr float kShopEntrySpacing = 8.f;
// On a narrow phone one entry a row, as wide as two, its name on a line of its own.
inline constexpr engine::Vec2 kNarrowShopEntrySize{2.f * kShopEntrySize.x + kShopEntrySpacing, 124.f};
inline constexpr float kNarrowLetters = 41.f;

struct ShopTabView {
  engine::GameObject* tab = nullptr;      // shown while the tab is chosen
  engine::GameObject* content = nullptr;  // the list's rows, laid out two entries a row
  engine::Scrollbar* scrollbar = nullptr;
  std::vector<engine::GameObject*> entries;
  NarrowLayout* narrow = nullptr;  // on the tab: where the list's cells go on a narrow phone
};

// The ids of a group's upgrades (0 damage, 1 defence, 2 income) in the catalogue's order.
std::vector<std::string> GroupTypes(const SaveSystem::UpgradeCatalogue& upgrades, int group);

// An entry named "ShopItem <kind>" whose buy button is "BuyButton <kind>": in the main-menu
// store it buys with money and saves, in a play it buys with ingots.
engine::GameObject& AddShopEntry(engine::GameObject& content, const std::string& id, bool isMainMenu);

// A tab `size` large centred in `parent`: the list fills it but for the scrollbar on the right.
// Two entries a row need a tab at least 1014 units wide.
ShopTabView AddShopTab(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                       const std::vector<std::string>& ids, bool isMainMenu);

}  // namespace Scenes
