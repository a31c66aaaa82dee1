#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/bit_cast.h"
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

PlayerData::Upgrade::Upgrade(const UpgradeDefinition& row, int type)
    : Upgrade(row.name, row.description, type, row.step, row.startValue, row.maxValue, row.shown,
              row.costMultiplier) {
  Id = row.id;
  Card = row.card;
}

PlayerData::Upgrade::Upgrade(std::string name, std::string description, int type, float step,
                             float startValue, float maxValue, MeasurmentType measurmentType,
                             float costMultiplier)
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

namespace {

// The lower end of the binade of |x| (x finite, not 0): all floats in [low, 2 low) are
// multiples of one spacing.
double BinadeLow(float x) {
  int exponent = 0;
  std::frexp(std::fabs(x), &exponent);
  return std::ldexp(1.0, exponent - 1);
}

// `count` additions of `term` to 0, each rounded to single precision, as a loop would do them,
// in a few steps per binade of the sum. Within one binade every float is a multiple of the
// same spacing, so adding `term` rounds to the same increment each time, save that a tie
// depends on the sum's last bit; two equal increments in a row show that the tie (if any) has
// settled and the increment stays. The sum then moves by whole increments up to the binade's
// end, exactly, and the loop resumes there. A stored level of two billion costs microseconds.
float RunningSum(float term, std::int64_t count) {
  float sum = 0;
  while (count > 0) {
    const float next = sum + term;
    --count;
    if (next == sum || std::isnan(next)) return next;  // it no longer moves
    sum = next;
    if (count < 2 || std::isinf(sum)) continue;
    const float a = sum + term;
    if (a == sum) return sum;
    const float b = a + term;
    const double low = BinadeLow(sum);
    if (std::isinf(b) || BinadeLow(a) != low || BinadeLow(b) != low || a - sum != b - a) continue;
    count -= 2;
    const double step = std::fabs(static_cast<double>(b) - a);
    // Stay a whole increment short of the binade's end, where the spacing doubles.
    const double room = 2.0 * low - std::fabs(static_cast<double>(b)) - step;
    const std::int64_t whole = room > 0 ? static_cast<std::int64_t>(room / step) : 0;
    const std::int64_t k = std::min(count, whole);
    // b + k increments stays below the binade's end, so it is a float and the product exact.
    sum = static_cast<float>(static_cast<double>(b) + static_cast<double>(k) * (static_cast<double>(b) - a));
    count -= k;
  }
  return sum;
}

}  // namespace

// A running sum of equal terms, in single precision: the last bits decide the cap level.
float PlayerData::Upgrade::CalculateValue(int level) const {
  const float term = GetMultiplierForLevel(level) * Step;
  const float sum = RunningSum(term, level);
  const float v = sum + StartValue;
  if (Step > 0) return v < MaxValue ? v : MaxValue;
  return v > MaxValue ? v : MaxValue;
}

float PlayerData::Upgrade::Value() const {
  const CachedValue key{Level, engine::BitCast<std::uint32_t>(Step), engine::BitCast<std::uint32_t>(StartValue),
                        engine::BitCast<std::uint32_t>(MaxValue), 0.f, true};
  if (!_cached.valid || _cached.level != key.level || _cached.step != key.step ||
      _cached.startValue != key.startValue || _cached.maxValue != key.maxValue) {
    _cached = key;
    _cached.value = CalculateValue(Level);
  }
  return _cached.value;
}

bool PlayerData::Upgrade::IsMaxLevel() const {
  const float v = Value();
  return Step > 0 ? v >= MaxValue : v <= MaxValue;
}

std::string PlayerData::Upgrade::StringValue() const {
  const float v = Value();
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
