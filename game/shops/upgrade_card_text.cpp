#include "game/shops/upgrade_card_text.h"

#include <limits>

#include "game/progression/number_format.h"

namespace UI::SessionShop {

namespace {

using Type = SaveSystem::PlayerData::Type;

// Up to `decimals` places, without trailing zeros: 1%, 0.1%, 12.5%.
std::string Trimmed(float value, int decimals) {
  std::string text = NumberFormat::Fixed(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string WithUnit(std::string number, const char* unit) {
  number += unit;
  return number;
}

}  // namespace

std::string UpgradeValueText(Type type, float value) {
  switch (type) {
    case Type::Damage:
    case Type::Health:
    case Type::MaxMana:
    case Type::SpheresCount:
      return NumberFormat::Abbreviated(value);
    case Type::IronIngotsForWave:
    case Type::CoinsForWave:
      return WithUnit("+", NumberFormat::Abbreviated(value).c_str());
    case Type::AttackSpeed:
    case Type::Regeneration:
    case Type::ManaRegeneration:
      return WithUnit(NumberFormat::Fixed(value, 2), "/s");
    case Type::CriticalChance:
    case Type::RicochetChance:
    case Type::FreezeChance:
    case Type::Vampirism:
    case Type::DamageReduction:
    case Type::ThrowbackChance:
    case Type::HoldingBonus:
      return WithUnit(Trimmed(value * 100.f, 1), "%");
    case Type::DamageMeters:
      return WithUnit(Trimmed(value * 100.f, 2), "%/m");
    case Type::CriticalMultiplier:
    case Type::IronIngotsForKill:
    case Type::CoinsForKill:
      return WithUnit("\u00d7", NumberFormat::Fixed(value, 2).c_str());
    case Type::Range:
    case Type::RicochetRange:
    case Type::ThrowbackRange:
      return WithUnit(NumberFormat::Fixed(value, 1), " m");
    case Type::FreezeDuration:
      return WithUnit(NumberFormat::Fixed(value, 1), " s");
    case Type::HoldingBonusFrequency:
      return WithUnit(Trimmed(value, 1), " s");
    case Type::SpheresSpeed:
      return WithUnit(Trimmed(value, 1), "\u00b0/s");
  }
  return NumberFormat::General(value);
}

std::string UpgradeCardValue(const SaveSystem::PlayerData::Upgrade& upgrade) {
  std::string text = UpgradeValueText(upgrade.Type, upgrade.Value());
  if (upgrade.IsMaxLevel() || upgrade.Level == std::numeric_limits<int>::max()) return text;
  // A last step too small to show reads as the value alone, not "150% → 150%".
  const std::string next = UpgradeValueText(upgrade.Type, upgrade.ValueAt(upgrade.Level + 1));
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
