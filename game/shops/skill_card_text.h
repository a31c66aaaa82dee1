#pragma once
#include <string>

#include "game/progression/player_data.h"

namespace UI::SkillsShop {

// A skill's description in the catalogue's wording with the player's figures, at its level
// (`atStart`: at the first level, as the offer to buy it shows it). A stored record keeps the
// wording of the version that saved it, which stated the effects wrongly ("by 2.0%" for a
// doubling); the wording is the game's, the figures are the record's.
std::string SkillDescription(const SaveSystem::SkillCatalogue& kinds, const SaveSystem::PlayerData::Skill& skill,
                             bool atStart = false);

}  // namespace UI::SkillsShop
