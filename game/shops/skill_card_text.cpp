#include "game/shops/skill_card_text.h"

namespace UI::SkillsShop {

using SaveSystem::PlayerData;

std::string SkillDescription(const PlayerData::Skill& skill, bool atStart) {
  // One catalogue a thread: simulations run plays side by side.
  thread_local PlayerData::Skills catalogue;
  const auto place = static_cast<std::size_t>(skill.Type);
  PlayerData::Skill* wording = place < catalogue.Size() ? &catalogue.At(skill.Type) : nullptr;
  if (!wording) return atStart ? skill.BuyDescription() : skill.FormattedDescription();
  wording->Level = skill.Level;
  wording->StartDuration = skill.StartDuration;
  wording->StartCooldown = skill.StartCooldown;
  wording->StartManaCost = skill.StartManaCost;
  wording->StartValue = skill.StartValue;
  wording->DurationStep = skill.DurationStep;
  wording->CooldownStep = skill.CooldownStep;
  wording->ManaCostStep = skill.ManaCostStep;
  wording->ValueStep = skill.ValueStep;
  return atStart ? wording->BuyDescription() : wording->FormattedDescription();
}

}  // namespace UI::SkillsShop
