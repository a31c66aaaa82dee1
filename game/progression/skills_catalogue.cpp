#include "game/progression/player_data.h"

namespace SaveSystem {

namespace {

struct Figures {
  float start;
  float step;
};

void Fill(PlayerData::Skill& s, PlayerData::SkillType type, const char* name,
          const char* description, Figures duration, Figures cooldown, Figures mana,
          Figures value) {
  s.Name = name;
  s.Description = description;
  s.Type = type;
  s.Level = 0;
  s.MaxLevel = 5;
  s.StartDuration = duration.start;
  s.StartCooldown = cooldown.start;
  s.StartManaCost = mana.start;
  s.StartValue = value.start;
  s.DurationStep = duration.step;
  s.CooldownStep = cooldown.step;
  s.ManaCostStep = mana.step;
  s.ValueStep = value.step;
  s.Costs = {500, 100, 200, 300, 400, 500};
}

}  // namespace

PlayerData::Skills::Skills() {
  using T = SkillType;
  Fill(rapidFire, T::RapidFire, "Rapid Fire",
       "Attack speed \u00d7[value] for [duration] s\nCooldown: [cooldown] s, mana cost: [mana]",
       {5, 2}, {20, -1}, {20, 5}, {2, 0.5f});
  Fill(shield, T::Shield, "Shield",
       "Blocks all damage for [duration] s\nCooldown: [cooldown] s, mana cost: [mana]",
       {5, 2}, {20, -1}, {50, 5}, {0, 0});
  Fill(fastRegeneration, T::FastRegeneration, "Fast Regeneration",
       "Health regeneration \u00d7[value] for [duration] s\nCooldown: [cooldown] s, mana cost: [mana]",
       {10, 1}, {20, -1}, {30, 5}, {30, 10});
  Fill(luckiness, T::Luckiness, "Luckiness",
       "Critical hit chance \u00d7[value] for [duration] s\nCooldown: [cooldown] s, mana cost: [mana]",
       {10, 5}, {20, -1}, {30, 5}, {50, 10});
}

}  // namespace SaveSystem
