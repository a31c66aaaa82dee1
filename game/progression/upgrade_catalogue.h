#pragma once
// The kinds of upgrade, one row each, read from upgrades.json in the game data folder.
// A row's place in the file is the number the record stores as its "Type"; its id is the
// record's field name, the icon's name and the name effects look it up by.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <functional>
#include <map>
#include <vector>

namespace SaveSystem {

enum class MeasurmentType : int {
  Percent, Value, Time, Multiplier, PercentPerMeter, ValuePerSecond, TwoDecimalPlaces,
  OneDecimalPlace,
};

// How a shop card shows a value: "12.5%", "×1.25", "4.0 m", ...
enum class CardFormat : int {
  Count, PlusCount, PerSecond, Percent, PercentPerMeter, Times, Meters, Seconds, ShortSeconds,
  DegreesPerSecond,
};

// The shop tab an upgrade is sold in, and the record's group it is kept in.
enum class UpgradeGroup : int { Damage, Defence, Income };
inline constexpr std::size_t kUpgradeGroupCount = 3;

struct UpgradeDefinition {
  std::string id;
  UpgradeGroup group = UpgradeGroup::Damage;
  std::string name;
  std::string description;
  float step = 0;
  float startValue = 0;
  float maxValue = 0;
  float costMultiplier = 1;
  MeasurmentType shown = MeasurmentType::Value;
  CardFormat card = CardFormat::Count;
};

class UpgradeCatalogue {
 public:
  explicit UpgradeCatalogue(std::vector<UpgradeDefinition> rows);

  const std::vector<UpgradeDefinition>& Rows() const { return _rows; }
  std::size_t Size() const { return _rows.size(); }
  // The row's place, or Size() for an id no row has.
  std::size_t IndexOf(std::string_view id) const;
  // The ids of one group, in the file's order (a shop tab's entries).
  const std::vector<std::string>& Group(UpgradeGroup group) const {
    return _groups[static_cast<std::size_t>(group)];
  }
  // The rows a shop tab shows the group in, two entries a row.
  int Rows(UpgradeGroup group) const { return static_cast<int>((Group(group).size() + 1) / 2); }

 private:
  std::vector<UpgradeDefinition> _rows;
  std::map<std::string, std::size_t, std::less<>> _index;
  std::array<std::vector<std::string>, kUpgradeGroupCount> _groups;
};

// The record's key of a group: "damageUpgrades", "defenceUpgrades", "incomeUpgrades".
const char* GroupKey(UpgradeGroup group);

// engine::JsonError naming `fileName` and the field when the text is not a usable catalogue.
UpgradeCatalogue ParseUpgradeCatalogue(std::string_view text, const std::string& fileName);

}  // namespace SaveSystem
