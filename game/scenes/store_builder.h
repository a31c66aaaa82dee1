#pragma once
// The main-menu store panel: damage, defence and income tabs ("StoreDamageTab",
// "StoreDefenceTab", "StoreIncomeTab") over lists of the group's upgrades, two a row, bought
// with money ("BuyButton <kind>"). Each list shows the rows the player has unlocked and ends in a
// box that unlocks the next ("UnlockRowButton Damage", "... Defence", "... Income").
namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace MenuShop {
class Store;
}

namespace SaveSystem {
class UpgradeCatalogue;
}

namespace Scenes {

struct StoreData;
class NarrowLayout;

struct StorePanel {
  MenuShop::Store* store = nullptr;  // the main menu opens and closes the panel through it
  // The first entry of the damage tab, where the first-time guide points, and that tab's layout.
  engine::Button* firstBuyButton = nullptr;
  NarrowLayout* firstTabLayout = nullptr;
};

// The panel in `canvas`, closed.
StorePanel BuildStorePanel(engine::GameObject& canvas, const StoreData& data,
                           const SaveSystem::UpgradeCatalogue& upgrades);

}  // namespace Scenes
