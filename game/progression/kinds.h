#pragma once
// The kinds of upgrade and skill the game knows, read from the game data folder with the rest
// of its tuning, so a tuning folder given to the program changes them as well.
#include <memory>
#include <string>

#include "game/progression/skills_catalogue.h"
#include "game/progression/upgrade_catalogue.h"

namespace SaveSystem {

struct Kinds {
  UpgradeCatalogue upgrades;
  SkillCatalogue skills;
};

inline constexpr const char* kUpgradesFile = "upgrades.json";
inline constexpr const char* kSkillsFile = "skills.json";

// upgrades.json and skills.json in `dir`. engine::JsonError "<path>: <field>: expected <what>"
// when a file is missing or cannot be used.
std::shared_ptr<const Kinds> LoadKinds(const std::string& dir);

}  // namespace SaveSystem
