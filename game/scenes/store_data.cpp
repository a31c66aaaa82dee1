#include "game/scenes/store_data.h"

#include <cmath>

#include "engine/storage/json.h"

namespace Scenes {

namespace {

float Position(const engine::JsonReader& r, const char* key, float fallback) {
  if (!r.Has(key)) return fallback;
  const engine::JsonReader v = r.At(key);
  const float value = v.AsFloat();
  if (!std::isfinite(value) || std::fabs(value) > 1e5f) v.Fail("a position within 100000 canvas units");
  return value;
}

// `unlockable` rows beyond the first need an offer each; more are allowed and never shown.
StoreRowOffers ReadOffers(const engine::JsonReader& r, std::size_t unlockable) {
  r.ExpectObject();
  StoreRowOffers offers;
  const engine::JsonReader prices = r.At("prices");
  for (const engine::JsonReader& p : prices.AsArray()) {
    const int price = p.AsInt();
    if (price < 0) p.Fail("a price of 0 or more");
    offers.prices.push_back(price);
  }
  if (offers.prices.size() < unlockable)
    prices.Fail("at least " + std::to_string(unlockable) + " prices (one per row to unlock)");
  const engine::JsonReader names = r.At("names");
  for (const engine::JsonReader& n : names.AsArray()) {
    offers.names.push_back(n.AsString());
    if (offers.names.back().empty()) n.Fail("a row name that is not empty");
  }
  if (offers.names.size() != offers.prices.size()) names.Fail("as many names as prices");
  return offers;
}

}  // namespace

StoreData ReadStoreData(const engine::JsonReader& section) {
  section.ExpectObject();
  StoreData d;
  d.openPosition = Position(section, "openPosition", d.openPosition);
  d.closedPosition = Position(section, "closedPosition", d.closedPosition);
  d.damage = ReadOffers(section.At("damageRows"), 4);
  d.defence = ReadOffers(section.At("defenceRows"), 4);
  d.income = ReadOffers(section.At("incomeRows"), 2);
  return d;
}

}  // namespace Scenes
