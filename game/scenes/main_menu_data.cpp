/*
 * Reads the main menu's tuning from JSON and refuses values out of range. Both entry points go
 * through Read, where the skills shop is required and the store may be left out.
 */
#include "game/scenes/main_menu_data.h"

#include <cmath>

#include "engine/storage/json.h"

namespace Scenes {

namespace {

// The record allows four slots; the view reads the price of the current count up to there.
constexpr std::size_t kSlotPriceEntries = 5;

float Position(const engine::JsonReader& r, const char* key, float fallback) {
  if (!r.Has(key)) return fallback;
  const engine::JsonReader v = r.At(key);
  const float value = v.AsFloat();
  // Finiteness is tested by itself because NaN would slip through the range comparison.
  if (!std::isfinite(value) || std::fabs(value) > 1e5f) v.Fail("a position within 100000 canvas units");
  return value;
}

SkillsShopData ReadSkillsShop(const engine::JsonReader& r) {
  r.ExpectObject();
  SkillsShopData d;
  d.openPosition = Position(r, "openPosition", d.openPosition);
  d.closedPosition = Position(r, "closedPosition", d.closedPosition);
  const engine::JsonReader costs = r.At("slotCosts");
  const std::vector<engine::JsonReader> entries = costs.AsArray();
  // The index is the slot count, so counts 0 to 4 need five prices; further entries are accepted
  // and kept.
  if (entries.size() < kSlotPriceEntries) costs.Fail("at least 5 prices (one per slot count from 0 to 4)");
  // Default prices are dropped first, or the file's would be added behind them and every index
  // would shift.
  d.slotCosts.clear();
  for (const engine::JsonReader& e : entries) {
    const int price = e.AsInt();
    if (price < 0) e.Fail("a price of 0 or more");
    d.slotCosts.push_back(price);
  }
  return d;
}

MainMenuData Read(const engine::Json& json, const std::string& fileName) {
  try {
    const engine::JsonReader root(json);
    root.ExpectObject();
    MainMenuData data;
    data.skillsShop = ReadSkillsShop(root.At("skillsShop"));
    if (root.Has("store")) data.store = ReadStoreData(root.At("store"));
    return data;
  } catch (const engine::JsonError& e) {
    // The reader above was not given the file name, so field errors get it here.
    throw engine::JsonError(fileName + ": " + e.what());
  }
}

}  // namespace

MainMenuData ParseMainMenuData(const std::string& text, const std::string& fileName) {
  return Read(engine::ParseJson(text, fileName), fileName);
}

std::shared_ptr<const MainMenuData> RequireMainMenuData(const std::string& path) {
  return std::make_shared<const MainMenuData>(Read(engine::LoadJsonFile(path), path));
}

}  // namespace Scenes
