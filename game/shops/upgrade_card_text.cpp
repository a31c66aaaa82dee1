/*
 * Turns an upgrade's numbers into the strings on its card. UpgradeValueText picks rounding and
 * unit from the card format; UpgradeCardValue calls it for the current level and the next and
 * joins the two with an arrow, while UpgradeCardTitle adds the level to the name.
 */
#include "game/shops/upgrade_card_text.h"

#include <limits>

#include "game/progression/number_format.h"

namespace UI::SessionShop {

namespace {

using SaveSystem::CardFormat;

// Up to `decimals` places, without trailing zeros: 1%, 0.1%, 12.5%.
std::string Trimmed(float value, int decimals) {
  std::string text = NumberFormat::Fixed(value, decimals);
  // Without a point the zeros count: stripping them would turn "100" into "1".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // "1.0" has become "1." by now, so the point goes too.
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string WithUnit(std::string number, const char* unit) {
  number += unit;
  return number;
}

}  // namespace

std::string UpgradeValueText(SaveSystem::CardFormat card, float value) {
  switch (card) {
    case CardFormat::Count: return NumberFormat::Abbreviated(value);
    // The arguments trade places to make a prefix: the plus sign is the starting text and the
    // figure is appended to it.
    case CardFormat::PlusCount: return WithUnit("+", NumberFormat::Abbreviated(value).c_str());
    case CardFormat::PerSecond: return WithUnit(NumberFormat::Fixed(value, 2), "/s");
    // The value is a fraction: 0.125 becomes 12.5 and shows as "12.5%".
    case CardFormat::Percent: return WithUnit(Trimmed(value * 100.f, 1), "%");
    case CardFormat::PercentPerMeter: return WithUnit(Trimmed(value * 100.f, 2), "%/m");
    case CardFormat::Times: return WithUnit("\u00d7", NumberFormat::Fixed(value, 2).c_str());
    case CardFormat::Meters: return WithUnit(NumberFormat::Fixed(value, 1), " m");
    case CardFormat::Seconds: return WithUnit(NumberFormat::Fixed(value, 1), " s");
    case CardFormat::ShortSeconds: return WithUnit(Trimmed(value, 1), " s");
    case CardFormat::DegreesPerSecond: return WithUnit(Trimmed(value, 1), "\u00b0/s");
  }
  return NumberFormat::General(value);
}

std::string UpgradeCardValue(const SaveSystem::PlayerData::Upgrade& upgrade) {
  std::string text = UpgradeValueText(upgrade.Card, upgrade.Value());
  // The int limit is tested because Level + 1 below would overflow there.
  if (upgrade.IsMaxLevel() || upgrade.Level == std::numeric_limits<int>::max()) return text;
  // A last step too small to show reads as the value alone, not "150% → 150%".
  const std::string next = UpgradeValueText(upgrade.Card, upgrade.ValueAt(upgrade.Level + 1));
  if (next == text) return text;
  text += " \u2192 ";
  text += next;
  return text;
}

std::string UpgradeCardTitle(const SaveSystem::PlayerData::Upgrade& upgrade) {
  std::string text = upgrade.Name;
  text += " \u00b7 Lv ";
  text += std::to_string(upgrade.Level);
  return text;
}

}  // namespace UI::SessionShop
