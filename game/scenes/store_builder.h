#pragma once
// The main-menu store panel: damage, defence and income tabs ("StoreDamageTab",
// "StoreDefenceTab", "StoreIncomeTab") over lists of the group's upgrades, two a row, bought
// with money ("BuyButton <kind>"). Each list shows the rows the player has unlocked and ends in a
// box that unlocks the next ("UnlockRowButton Damage", "... Defence", "... Income").
namespace engine {
class GameObject;
}
namespace MenuShop {
class Store;
}

namespace SaveSystem {
class UpgradeCatalogue;
}

namespace Scenes {

struct StoreData;

// The panel in `canvas`, closed; the main menu opens and closes it through the returned Store.
MenuShop::Store& BuildStorePanel(engine::GameObject& canvas, const StoreData& data,
                                 const SaveSystem::UpgradeCatalogue& upgrades);

}  // namespace Scenes
