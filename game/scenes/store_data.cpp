/*
 * Turns the store section's JSON into checked tuning and stretches a tab's offers to cover the
 * upgrades it holds. ReadStoreData stops at the first bad value, while OffersForRows works on a
 * copy, so the written offers stay untouched. Prices and names grow side by side, since an index
 * has to mean the same row in both.
 */
#include "game/scenes/store_data.h"

#include <cmath>

#include "engine/storage/json.h"

namespace Scenes {

namespace {

float Position(const engine::JsonReader& r, const char* key, float fallback) {
  if (!r.Has(key)) return fallback;
  const engine::JsonReader v = r.At(key);
  const float value = v.AsFloat();
  // NaN needs its own test: its comparisons are false, so the range check alone would let it
  // through.
  if (!std::isfinite(value) || std::fabs(value) > 1e5f) v.Fail("a position within 100000 canvas units");
  return value;
}

// More offers than a tab has rows are allowed and never shown.
StoreRowOffers ReadOffers(const engine::JsonReader& r) {
  r.ExpectObject();
  StoreRowOffers offers;
  const engine::JsonReader prices = r.At("prices");
  for (const engine::JsonReader& p : prices.AsArray()) {
    const int price = p.AsInt();
    if (price < 0) p.Fail("a price of 0 or more");
    offers.prices.push_back(price);
  }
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
  d.damage = ReadOffers(section.At("damageRows"));
  d.defence = ReadOffers(section.At("defenceRows"));
  d.income = ReadOffers(section.At("incomeRows"));
  return d;
}

StoreRowOffers OffersForRows(const StoreRowOffers& written, const std::vector<std::string>& upgradeNames) {
  StoreRowOffers offers = written;
  // Rounded up, so an odd last upgrade still gets a row: 7 names make 4 rows. With 2 offers
  // written, the loop runs for k = 2 only: a last price of 400 gives 800, and the name is
  // upgradeNames[6] alone, as it has no partner.
  const std::size_t rows = (upgradeNames.size() + 1) / 2;
  // Offer k unlocks row k + 1 (the first is always open).
  for (std::size_t k = offers.prices.size(); k + 1 < rows; ++k) {
    offers.prices.push_back(offers.prices.empty() ? 100 : offers.prices.back() * 2);
    const std::size_t first = 2 * (k + 1);
    std::string name = upgradeNames[first];
    if (first + 1 < upgradeNames.size()) name += " & " + upgradeNames[first + 1];
    offers.names.push_back(std::move(name));
  }
  return offers;
}

}  // namespace Scenes
