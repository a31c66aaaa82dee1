#pragma once
// The kinds of skill, one row each, read from skills.json in the game data folder. A
// row's place in the file is its SkillType, the number the record stores as "Type"; `field` is
// its key in the record, `id` its icon's and widgets' name.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace SaveSystem {

// What an active skill multiplies; the tower reads one multiplier for each.
enum class SkillEffect : int { AttackSpeed, DamageTaken, Regeneration, CriticalChance };

struct SkillDefinition {
  struct Figures {
    float start = 0;
    float step = 0;  // added for each level above the first
  };
  std::string id;
  std::string field;
  std::string name;
  std::string title;  // under its button in a play
  std::string description;
  SkillEffect effect = SkillEffect::AttackSpeed;
  std::string sound;
  int maxLevel = 0;
  std::vector<int> costs;  // entry n: the price of level n + 1
  Figures duration, cooldown, manaCost, value;
};

class SkillCatalogue {
 public:
  explicit SkillCatalogue(std::vector<SkillDefinition> rows) : _rows(std::move(rows)) {}

  const std::vector<SkillDefinition>& Rows() const { return _rows; }
  std::size_t Size() const { return _rows.size(); }
  // The row whose `field` or `id` is `name`, or nullptr.
  const SkillDefinition* Find(std::string_view name) const;

 private:
  std::vector<SkillDefinition> _rows;
};

// engine::JsonError naming `fileName` and the field when the text is not a usable catalogue.
SkillCatalogue ParseSkillCatalogue(std::string_view text, const std::string& fileName);

}  // namespace SaveSystem
