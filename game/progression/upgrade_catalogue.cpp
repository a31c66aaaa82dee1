/*
 * Reads the upgrades' JSON text into checked rows and indexes them for lookup.
 * ParseUpgradeCatalogue passes each row through ReadRow, which turns words into enum values with
 * Named and checks that the numbers fit together, and refuses an id used twice. The constructor
 * then maps each id to its row's place and lists the ids by group, both in file order. It does not
 * check for duplicates itself, so rows that come from elsewhere must already have distinct ids.
 */
#include "game/progression/upgrade_catalogue.h"

#include <cmath>
#include <utility>

#include "engine/storage/json.h"

namespace SaveSystem {

namespace {

using engine::JsonReader;

// Looks the field's text up in a table whose length is deduced from the argument. The choices are
// gathered during the search, so a failure lists the whole table, such as "damage", "defence",
// "income", and a new entry shows up in the message by itself. Relies on Fail not returning.
template <class E, std::size_t N>
E Named(const JsonReader& field, const std::pair<const char*, E> (&names)[N]) {
  const std::string text = field.AsString();
  std::string choices;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  field.Fail("one of " + choices);
}

constexpr std::pair<const char*, UpgradeGroup> kGroups[] = {
    {"damage", UpgradeGroup::Damage}, {"defence", UpgradeGroup::Defence}, {"income", UpgradeGroup::Income}};

// Found by spelling, so the order here is free, but a value without an entry cannot be chosen in
// the file.
constexpr std::pair<const char*, MeasurmentType> kShown[] = {
    {"Percent", MeasurmentType::Percent}, {"Value", MeasurmentType::Value}, {"Time", MeasurmentType::Time},
    {"Multiplier", MeasurmentType::Multiplier}, {"PercentPerMeter", MeasurmentType::PercentPerMeter},
    {"ValuePerSecond", MeasurmentType::ValuePerSecond}, {"TwoDecimalPlaces", MeasurmentType::TwoDecimalPlaces},
    {"OneDecimalPlace", MeasurmentType::OneDecimalPlace}};

constexpr std::pair<const char*, CardFormat> kCards[] = {
    {"count", CardFormat::Count}, {"plusCount", CardFormat::PlusCount}, {"perSecond", CardFormat::PerSecond},
    {"percent", CardFormat::Percent}, {"percentPerMeter", CardFormat::PercentPerMeter}, {"times", CardFormat::Times},
    {"meters", CardFormat::Meters}, {"seconds", CardFormat::Seconds}, {"shortSeconds", CardFormat::ShortSeconds},
    {"degreesPerSecond", CardFormat::DegreesPerSecond}};

float Finite(const JsonReader& r, const char* key) {
  const JsonReader field = r.At(key);
  const float v = field.AsFloat();
  if (!std::isfinite(v)) field.Fail("a finite number");
  return v;
}

UpgradeDefinition ReadRow(const JsonReader& r) {
  r.ExpectObject();
  UpgradeDefinition row;
  row.id = r.String("id");
  if (row.id.empty()) r.At("id").Fail("a name of at least one character");
  row.group = Named(r.At("group"), kGroups);
  row.name = r.String("name");
  row.description = r.String("description");
  row.step = Finite(r, "step");
  if (row.step == 0) r.At("step").Fail("a step other than 0 (the level would never rise)");
  row.startValue = Finite(r, "startValue");
  // With a start of 1, a step of 0.5 needs a cap of 1 or more and a step of -0.1 one of 1 or less.
  // A cap equal to the start passes; that upgrade is at its cap from level 0.
  row.maxValue = Finite(r, "maxValue");
  // The value walks from the start towards the cap in the step's direction.
  if (row.step > 0 ? row.maxValue < row.startValue : row.maxValue > row.startValue)
    r.At("maxValue").Fail("a cap the step walks towards from startValue");
  // Optional: without the key the row keeps its default of 1.
  if (r.Has("costMultiplier")) {
    row.costMultiplier = Finite(r, "costMultiplier");
    if (!(row.costMultiplier > 0)) r.At("costMultiplier").Fail("a number above 0");
  }
  row.shown = Named(r.At("shown"), kShown);
  row.card = Named(r.At("card"), kCards);
  return row;
}

}  // namespace

UpgradeCatalogue::UpgradeCatalogue(std::vector<UpgradeDefinition> rows) : _rows(std::move(rows)) {
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    // emplace keeps the first entry for an id, so a repeated one would be listed in its group yet
    // never found by IndexOf.
    _index.emplace(_rows[i].id, i);
    // The enum's value is the array index, so a new group also needs kUpgradeGroupCount raised.
    _groups[static_cast<std::size_t>(_rows[i].group)].push_back(_rows[i].id);
  }
}

// An unknown id gives one past the last place, so compare with Size() before indexing Rows(). The
// map's transparent comparison finds a string_view without building a string.
std::size_t UpgradeCatalogue::IndexOf(std::string_view id) const {
  auto it = _index.find(id);
  return it == _index.end() ? _rows.size() : it->second;
}

const char* GroupKey(UpgradeGroup group) {
  switch (group) {
    case UpgradeGroup::Damage: return "damageUpgrades";
    case UpgradeGroup::Defence: return "defenceUpgrades";
    case UpgradeGroup::Income: return "incomeUpgrades";
  }
  return "";
}

UpgradeCatalogue ParseUpgradeCatalogue(std::string_view text, const std::string& fileName) {
  try {
    const engine::Json json = engine::ParseJson(text, fileName);
    const JsonReader root(json);
    root.ExpectObject();
    std::vector<UpgradeDefinition> rows;
    std::map<std::string, std::string> seen;
    for (const JsonReader& r : root.Array("upgrades")) {
      UpgradeDefinition row = ReadRow(r);
      // emplace leaves an existing entry alone and returns false in second, so the error points at
      // the later of the two rows.
      if (!seen.emplace(row.id, r.Path()).second) r.At("id").Fail("an id no other row has (\"" + row.id + "\" is taken)");
      rows.push_back(std::move(row));
    }
    if (rows.empty()) root.At("upgrades").Fail("at least one row");
    return UpgradeCatalogue(std::move(rows));
  } catch (const engine::JsonError& e) {
    const std::string what = e.what();
    // An error that already begins with the file name passes through as it is; others get the name
    // in front.
    if (what.rfind(fileName + ":", 0) == 0) throw;
    throw engine::JsonError(fileName + ": " + what);
  }
}

}  // namespace SaveSystem
