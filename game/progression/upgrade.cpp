#include <cmath>
#include <limits>

#include "game/progression/number_format.h"
#include "game/progression/player_data.h"

namespace SaveSystem {

namespace {

struct Threshold {
  int level;
  float multiplier;
};
constexpr Threshold _levelMultiplier[] = {{0, 1.0f}, {5, 1.5f}, {15, 2.0f}, {25, 2.5f}, {30, 3.0f}};

}  // namespace

PlayerData::Upgrade::Upgrade(std::string name, std::string description, PlayerData::Type type,
                             float step, float startValue, float maxValue,
                             MeasurmentType measurmentType, float costMultiplier)
    : Name(std::move(name)),
      Description(std::move(description)),
      Type(type),
      Step(step),
      StartValue(startValue),
      MaxValue(maxValue),
      CostMultiplier(costMultiplier),
      ValueType(measurmentType) {}

float PlayerData::Upgrade::GetMultiplierForLevel(int level) {
  float m = 1.0f;
  for (const Threshold& t : _levelMultiplier) {
    if (t.level > level) break;
    m = t.multiplier;
  }
  return m;
}

// A running sum of equal terms, in single precision: the last bits decide the cap level.
// The loop stops early only where the rest of it could not change the result (the cap is
// passed, or the sum no longer moves), so a stored level of millions cannot stall a read.
float PlayerData::Upgrade::CalculateValue(int level) const {
  const float term = GetMultiplierForLevel(level) * Step;
  const bool rising = Step > 0;
  float sum = 0;
  for (int i = 0; i < level; ++i) {
    const float next = sum + term;
    const float reached = next + StartValue;
    if (rising ? reached >= MaxValue : reached <= MaxValue) return MaxValue;
    if (next == sum || std::isnan(next)) {
      sum = next;
      break;
    }
    sum = next;
  }
  const float v = sum + StartValue;
  if (rising) return v < MaxValue ? v : MaxValue;
  return v > MaxValue ? v : MaxValue;
}

bool PlayerData::Upgrade::IsMaxLevel() const {
  const float v = CalculateValue(Level);
  return Step > 0 ? v >= MaxValue : v <= MaxValue;
}

std::string PlayerData::Upgrade::StringValue() const {
  const float v = CalculateValue(Level);
  switch (ValueType) {
    case MeasurmentType::Percent: return NumberFormat::Format("{0:0.00}%", {v * 100});
    case MeasurmentType::Value: return NumberFormat::Format("{0:0}", {v});
    case MeasurmentType::Time: return NumberFormat::Format("{0:0.0}s", {v});
    case MeasurmentType::Multiplier: return NumberFormat::Format("x{0:0.00}", {v});
    case MeasurmentType::PercentPerMeter: return NumberFormat::Format("{0:0.00}%/m", {v * 100});
    case MeasurmentType::ValuePerSecond: return NumberFormat::Format("{0:0.0}/s", {v});
    case MeasurmentType::TwoDecimalPlaces: return NumberFormat::Format("{0:0.00}", {v});
    case MeasurmentType::OneDecimalPlace: return NumberFormat::Format("{0:0.0}", {v});
  }
  return "???";
}

void PlayerData::Upgrade::UpgradeLevel() {
  if (IsMaxLevel() || Level == std::numeric_limits<int>::max()) return;
  ++Level;
  OnUpgrade.Raise();
}

}  // namespace SaveSystem
