#pragma once
// The store's tuning: where its panel stands open and closed, and per tab what each further
// row of upgrades is called and costs. Read from the "store" section of data/main_menu.json.
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace Scenes {

struct StoreRowOffers {
  // Entry n - 1: the price and name of the next row while n rows are unlocked.
  std::vector<int> prices;
  std::vector<std::string> names;
};

struct StoreData {
  // Vertical anchored positions of the panel (canvas units from the screen's centre).
  float openPosition = 20.f;
  float closedPosition = 3000.f;
  StoreRowOffers damage{{60, 200, 500, 1000}, {"Critical Hits", "Range", "Ricochet", "Freeze"}};
  StoreRowOffers defence{{60, 200, 500, 1000}, {"Mana", "Vampirism & Armour", "Throwback", "Spheres"}};
  StoreRowOffers income{{120, 400}, {"Coins", "Holding Bonus"}};
};

// engine::JsonError naming the field when the section cannot be used: every tab needs an offer
// for each row it can unlock (4, 4 and 2), prices of 0 or more and names that are not empty.
StoreData ReadStoreData(const engine::JsonReader& section);

}  // namespace Scenes
