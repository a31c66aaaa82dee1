/*
 * Turns the skills' JSON text into checked rows and builds the player's skills from them.
 * ParseSkillCatalogue reads each row through ReadRow, refuses names that clash and makes sure an
 * error names the file. The Skills constructor then makes one Skill per row in the same order, so
 * a row's index doubles as its SkillType. Get depends on that order to go from a name to a row to
 * a skill. Skills keeps a pointer to the catalogue, which must therefore outlive it and stay in
 * place.
 */
#include "game/progression/skills_catalogue.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/storage/json.h"
#include "game/progression/player_data.h"

namespace SaveSystem {

namespace {

using engine::JsonReader;

// The names the file may use for an effect. ReadEffect's error message spells them out by hand, so
// a new entry has to be added there too.
constexpr std::pair<const char*, SkillEffect> kEffects[] = {{"attackSpeed", SkillEffect::AttackSpeed},
                                                            {"damageTaken", SkillEffect::DamageTaken},
                                                            {"regeneration", SkillEffect::Regeneration},
                                                            {"criticalChance", SkillEffect::CriticalChance}};

// The comparison is exact, case included. The function relies on Fail not returning, as no value
// follows it.
SkillEffect ReadEffect(const JsonReader& field) {
  const std::string text = field.AsString();
  for (const auto& [name, effect] : kEffects)
    if (text == name) return effect;
  field.Fail("one of \"attackSpeed\", \"damageTaken\", \"regeneration\", \"criticalChance\"");
}

float Finite(const JsonReader& r, const char* key) {
  const JsonReader field = r.At(key);
  const float v = field.AsFloat();
  // Refuses NaN as well as the infinities; either would spread through the sum into the figures of
  // the levels.
  if (!std::isfinite(v)) field.Fail("a finite number");
  return v;
}

SkillDefinition::Figures ReadFigures(const JsonReader& r, const char* key) {
  const JsonReader figures = r.At(key);
  figures.ExpectObject();
  return {Finite(figures, "start"), Finite(figures, "step")};
}

// For texts that serve as keys. The name, title and description are read without this check and
// may be empty.
std::string Name(const JsonReader& r, const char* key) {
  std::string text = r.String(key);
  if (text.empty()) r.At(key).Fail("a name of at least one character");
  return text;
}

SkillDefinition ReadRow(const JsonReader& r) {
  r.ExpectObject();
  SkillDefinition row;
  row.id = Name(r, "id");
  row.field = Name(r, "field");
  row.name = r.String("name");
  row.title = r.String("title");
  row.description = r.String("description");
  row.effect = ReadEffect(r.At("effect"));
  row.sound = Name(r, "sound");
  row.maxLevel = r.Int("maxLevel");
  // Has to come before the size check on costs: a negative maxLevel cast to size_t would become
  // huge and be reported as missing prices.
  if (row.maxLevel < 1) r.At("maxLevel").Fail("a level of 1 or more");
  // Cost() reads the entry at the current level, and levels run from 0 to maxLevel. A maxLevel of
  // 3 therefore needs at least 4 entries; more are accepted.
  const JsonReader costs = r.At("costs");
  for (const JsonReader& cost : costs.AsArray()) {
    const int price = cost.AsInt();
    if (price < 0) cost.Fail("a price of 0 or more");
    row.costs.push_back(price);
  }
  // The record refuses a skill whose reachable levels are not all priced.
  if (row.costs.size() <= static_cast<std::size_t>(row.maxLevel))
    costs.Fail("a price for each level from 1 to maxLevel and one more (maxLevel + 1 entries)");
  row.duration = ReadFigures(r, "duration");
  row.cooldown = ReadFigures(r, "cooldown");
  row.manaCost = ReadFigures(r, "manaCost");
  row.value = ReadFigures(r, "value");
  return row;
}

}  // namespace

// The pointer leads into _rows, so it is good only while the catalogue lives. Get also uses it to
// work out the row's index.
const SkillDefinition* SkillCatalogue::Find(std::string_view name) const {
  for (const SkillDefinition& row : _rows)
    if (row.field == name || row.id == name) return &row;
  return nullptr;
}

SkillCatalogue ParseSkillCatalogue(std::string_view text, const std::string& fileName) {
  try {
    const engine::Json json = engine::ParseJson(text, fileName);
    const JsonReader root(json);
    root.ExpectObject();
    std::vector<SkillDefinition> rows;
    // A skill is found by either name, so no name may belong to two rows.
    std::set<std::string> taken;
    for (const JsonReader& r : root.Array("skills")) {
      SkillDefinition row = ReadRow(r);
      if (!taken.insert(row.id).second) r.At("id").Fail("a name no other row has (\"" + row.id + "\" is taken)");
      // A row may use one name for both; inserting it a second time would make the row clash with
      // itself. A field equal to another row's id is refused, because both kinds of name share one
      // set.
      if (row.field != row.id && !taken.insert(row.field).second)
        r.At("field").Fail("a name no other row has (\"" + row.field + "\" is taken)");
      rows.push_back(std::move(row));
    }
    if (rows.empty()) root.At("skills").Fail("at least one row");
    return SkillCatalogue(std::move(rows));
  } catch (const engine::JsonError& e) {
    const std::string what = e.what();
    // True when the message already starts with the file name and a colon. Such an error goes on
    // unchanged, so the name is not put in front twice.
    if (what.rfind(fileName + ":", 0) == 0) throw;
    throw engine::JsonError(fileName + ": " + what);
  }
}

PlayerData::Skills::Skills(const SkillCatalogue& kinds) : _kinds(&kinds) {
  const auto& rows = kinds.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SkillDefinition& row = rows[i];
    auto s = std::make_unique<Skill>();
    s->Name = row.name;
    s->Description = row.description;
    s->Type = static_cast<SkillType>(i);
    // Starting below level 1 makes the first Cost() read entry 0, the price of level 1.
    s->Level = 0;
    s->MaxLevel = row.maxLevel;
    s->StartDuration = row.duration.start;
    s->StartCooldown = row.cooldown.start;
    s->StartManaCost = row.manaCost.start;
    s->StartValue = row.value.start;
    s->DurationStep = row.duration.step;
    s->CooldownStep = row.cooldown.step;
    s->ManaCostStep = row.manaCost.step;
    s->ValueStep = row.value.step;
    s->Costs = row.costs;
    // Each skill has its own allocation, so references to it stay valid when the vector grows.
    _all.push_back(std::move(s));
  }
}

std::vector<PlayerData::SkillType> PlayerData::SkillTypes(const SkillCatalogue& skills) {
  std::vector<SkillType> types;
  for (std::size_t i = 0; i < skills.Size(); ++i) types.push_back(static_cast<SkillType>(i));
  return types;
}

PlayerData::Skill& PlayerData::Skills::Get(std::string_view name) const {
  const SkillDefinition* row = _kinds->Find(name);
  if (!row) throw std::out_of_range("no skill \"" + std::string(name) + "\" in skills.json");
  // The distance from the first row is the index: the third row gives 2, the type the constructor
  // gave that skill.
  return At(static_cast<SkillType>(row - _kinds->Rows().data()));
}

}  // namespace SaveSystem
