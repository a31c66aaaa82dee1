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

// engine::JsonError naming the field when the section cannot be used: prices of 0 or more, as
// many names as prices, and names that are not empty.
StoreData ReadStoreData(const engine::JsonReader& section);

// The offers of a tab whose upgrades are named `upgradeNames`, two a row: those written, then one
// for each row they do not reach, so that a kind added in a new row needs no offer written for
// it. Such a row costs twice the row before it (100 when none is written) and is named after
// its upgrades ("Mana for Kill", "A & B").
StoreRowOffers OffersForRows(const StoreRowOffers& written, const std::vector<std::string>& upgradeNames);

}  // namespace Scenes
