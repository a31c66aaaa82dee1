/*
 * Computes a skill's figures for its current level and writes them into its description. Each
 * figure is linear in the level and worked out anew on each call, so a raised level shows at once.
 * Both description methods hand four figures to Describe, which puts them in place of the
 * bracketed names: one passes the figures of the current level, the other the start figures.
 */
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"

#include <utility>

namespace SaveSystem {

namespace {

float AtLevel(float start, float step, int level) {
  // Level 1 gives start itself: start 10 and step 2 make 14 at level 3. Level 0 lands one step
  // below start, at 8.
  return start + step * static_cast<float>(level - 1);
}

std::string Figure(float figure) { return NumberFormat::Format("<color=#4CC864>{0:0.0}</color>", {figure}); }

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
  // Raised after the increment, so a listener that reads the skill finds the new level.
  OnUpgrade.Raise();
}

std::string PlayerData::Skill::FormattedDescription() const {
  return Describe(Duration(), Value(), Cooldown(), ManaCost());
}

std::string PlayerData::Skill::BuyDescription() const {
  return Describe(StartDuration, StartValue, StartCooldown, StartManaCost);
}

// One pass over the text: a description with many placeholders costs its length, not its length
// times their number.
std::string PlayerData::Skill::Describe(float duration, float value, float cooldown,
                                        float mana) const {
  const std::pair<std::string, std::string> figures[] = {
      {"[duration]", Figure(duration)}, {"[value]", Figure(value)}, {"[cooldown]", Figure(cooldown)},
      {"[mana]", Figure(mana)}};
  const std::string& text = Description;
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    for (const auto& [placeholder, shown] : figures) {
      // A bracket that matches no placeholder leaves copied where it is, so it goes out unchanged
      // with the next append.
      if (text.compare(at, placeholder.size(), placeholder) != 0) continue;
      out.append(text, copied, at - copied).append(shown);
      copied = at + placeholder.size();
      // The loop searches on from at + 1, which is then copied. In "Hits [value]!" at is 5 and
      // copied becomes 12, so the search resumes at 12 and finds even a placeholder that follows
      // directly.
      at = copied - 1;
      break;
    }
  }
  out.append(text, copied, std::string::npos);
  return out;
}

}  // namespace SaveSystem
