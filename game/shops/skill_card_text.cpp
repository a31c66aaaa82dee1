/*
 * Builds a skill's description by pairing the catalogue's wording with the record's level and
 * figures in a temporary skill, so the player's own record is left untouched.
 */
#include "game/shops/skill_card_text.h"

namespace UI::SkillsShop {

using SaveSystem::PlayerData;

std::string SkillDescription(const SaveSystem::SkillCatalogue& kinds, const PlayerData::Skill& skill, bool atStart) {
  const auto place = static_cast<std::size_t>(skill.Type);
  // The type is used as an index into the catalogue rows; one past the end, or a negative one
  // wrapped to a huge size, falls back to the record's own wording.
  if (place >= kinds.Size()) return atStart ? skill.BuyDescription() : skill.FormattedDescription();
  PlayerData::Skill wording;
  wording.Description = kinds.Rows()[place].description;
  wording.Level = skill.Level;
  wording.StartDuration = skill.StartDuration;
  wording.StartCooldown = skill.StartCooldown;
  wording.StartManaCost = skill.StartManaCost;
  wording.StartValue = skill.StartValue;
  wording.DurationStep = skill.DurationStep;
  wording.CooldownStep = skill.CooldownStep;
  wording.ManaCostStep = skill.ManaCostStep;
  wording.ValueStep = skill.ValueStep;
  return atStart ? wording.BuyDescription() : wording.FormattedDescription();
}

}  // namespace UI::SkillsShop
