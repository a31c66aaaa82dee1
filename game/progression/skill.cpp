#include "game/progression/number_format.h"
#include "game/progression/player_data.h"

namespace SaveSystem {

namespace {

float AtLevel(float start, float step, int level) {
  return start + step * static_cast<float>(level - 1);
}

void ReplaceAll(std::string& text, const std::string& placeholder, float figure) {
  const std::string shown = NumberFormat::Format("<color=#4CC864>{0:0.0}</color>", {figure});
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + shown.size())) {
    text.replace(at, placeholder.size(), shown);
  }
}

}  // namespace

float PlayerData::Skill::Duration() const { return AtLevel(StartDuration, DurationStep, Level); }
float PlayerData::Skill::Cooldown() const { return AtLevel(StartCooldown, CooldownStep, Level); }
float PlayerData::Skill::ManaCost() const { return AtLevel(StartManaCost, ManaCostStep, Level); }
float PlayerData::Skill::Value() const { return AtLevel(StartValue, ValueStep, Level); }

// Stored records are checked on load so that every reachable level has a price.
int PlayerData::Skill::Cost() const { return Costs.at(static_cast<std::size_t>(Level)); }

void PlayerData::Skill::UpgradeLevel() {
  if (IsMaxLevel()) return;
  ++Level;
  OnUpgrade.Raise();
}

std::string PlayerData::Skill::FormattedDescription() const {
  return Describe(Duration(), Value(), Cooldown(), ManaCost());
}

std::string PlayerData::Skill::BuyDescription() const {
  return Describe(StartDuration, StartValue, StartCooldown, StartManaCost);
}

std::string PlayerData::Skill::Describe(float duration, float value, float cooldown,
                                        float mana) const {
  std::string text = Description;
  ReplaceAll(text, "[duration]", duration);
  ReplaceAll(text, "[value]", value);
  ReplaceAll(text, "[cooldown]", cooldown);
  ReplaceAll(text, "[mana]", mana);
  return text;
}

}  // namespace SaveSystem
