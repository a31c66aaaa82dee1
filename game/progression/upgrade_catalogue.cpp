#include "game/progression/player_data.h"

namespace SaveSystem {

namespace {
using M = PlayerData::Upgrade::MeasurmentType;
using T = PlayerData::Type;
}  // namespace

PlayerData::DamageUpgrades::DamageUpgrades()
    : Damage("Damage",
          "This upgrade increases the amount of damage dealt by the player's attacks.",
          T::Damage, 2, 5, 999, M::Value),
      AttackSpeed("Attack Speed",
          "This upgrade increases the number of times the player can attack per second, allowing them to deal more damage to enemies in a shorter period of time.",
          T::AttackSpeed, 0.1f, 0.5f, 10, M::TwoDecimalPlaces),
      CriticalChance("Critical Chance",
          "This upgrade increases the chance that the player's attacks will land a critical hit, which deals extra damage.",
          T::CriticalChance, 0.01f, 0.01f, 0.5f, M::Percent),
      CriticalMultiplier("Critical Multiplier",
          "This upgrade increases the amount of damage dealt by critical hits.",
          T::CriticalMultiplier, 0.25f, 1.25f, 5, M::Multiplier),
      Range("Range",
          "This upgrade increases the range of the player's attacks, allowing them to hit enemies from farther away.",
          T::Range, 0.2f, 13, 18, M::TwoDecimalPlaces),
      DamageMeters("Damage Meters",
          "This upgrade increases the amount of damage dealt to enemies based on the distance they are from the player.",
          T::DamageMeters, 0.005f, 0, 1.5f, M::PercentPerMeter),
      RicochetChance("Ricochet Chance",
          "This upgrade increases the chance that the player's attacks will ricochet off of enemies and hit other nearby enemies.",
          T::RicochetChance, 0.01f, 0, 0.5f, M::Percent),
      RicochetRange("Ricochet Range",
          "This upgrade increases the range at which the player's attacks can ricochet and hit additional enemies.",
          T::RicochetRange, 0.1f, 2, 10, M::TwoDecimalPlaces),
      FreezeChance("Freeze Chance",
          "This upgrade increases the chance that the player's attacks will freeze enemies, causing them to be unable to move for a brief period of time.",
          T::FreezeChance, 0.01f, 0, 0.25f, M::Percent),
      FreezeDuration("Freeze Duration",
          "This upgrade increases the duration of the freeze effect applied to enemies by the player's attacks.",
          T::FreezeDuration, 0.1f, 0.5f, 2, M::Time) {}

PlayerData::DefenceUpgrades::DefenceUpgrades()
    : Health("Health",
          "This upgrade increases the player's maximum health, allowing them to withstand more damage.",
          T::Health, 12, 24, 999, M::Value),
      Regeneration("Regeneration",
          "This upgrade increases the player's health regeneration, allowing them to recover health more quickly.",
          T::Regeneration, 0.1f, 0.5f, 100, M::ValuePerSecond),
      MaxMana("Max Mana",
          "This upgrade increases the player's maximum mana, allowing them to use more special abilities.",
          T::MaxMana, 25, 50, 999, M::Value),
      ManaRegeneration("Mana Regeneration",
          "This upgrade increases the player's mana regeneration, allowing them to use special abilities more frequently.",
          T::ManaRegeneration, 0.1f, 0.5f, 100, M::ValuePerSecond),
      Vampirism("Vampirism",
          "This upgrade allows the player to recover health by dealing damage to enemies.",
          T::Vampirism, 0.01f, 0, 0.5f, M::Percent),
      DamageReduction("Damage Reduction",
          "This upgrade reduces the amount of damage the player takes from enemy attacks.",
          T::DamageReduction, 0.01f, 0, 0.6f, M::Percent),
      ThrowbackChance("Throwback Chance",
          "This upgrade increases the chance that the player's attacks will knock enemies back.",
          T::ThrowbackChance, 0.01f, 0, 0.5f, M::Percent),
      ThrowbackRange("Throwback Range",
          "This upgrade increases the distance that enemies are knocked back by the player's attacks.",
          T::ThrowbackRange, 0.1f, 1, 5, M::OneDecimalPlace),
      SpheresCount("Spheres Count",
          "This upgrade increases the number of spheres that fly around the tower and deal damage to enemies.",
          T::SpheresCount, 1, 0, 8, M::Value, 100),
      SpheresSpeed("Spheres Speed",
          "This upgrade increases the speed at which the player's spheres move.",
          T::SpheresSpeed, 5, 10, 90, M::OneDecimalPlace, 10) {}

PlayerData::IncomeUpgrades::IncomeUpgrades()
    : IronIngotsForKill("Iron Ingots for Kill",
          "This upgrade increases the number of iron ingots the player receives for each enemy killed.",
          T::IronIngotsForKill, 0.1f, 1, 50, M::Multiplier),
      IronIngotsForWave("Iron Ingots for Wave",
          "This upgrade increases the number of iron ingots the player receives for each wave completed.",
          T::IronIngotsForWave, 4, 2, 999, M::Value),
      CoinsForKill("Coins for Kill",
          "This upgrade increases the number of coins the player receives for each enemy killed.",
          T::CoinsForKill, 0.1f, 1, 50, M::Multiplier),
      CoinsForWave("Coins for Wave",
          "This upgrade increases the number of coins the player receives for each wave completed.",
          T::CoinsForWave, 4, 0, 300, M::Value),
      HoldingBonus("Holding Bonus",
          "This upgrade provides the player with a percentage of the iron ingots they currently have as a bonus for holding onto them for a certain amount of time before using them.",
          T::HoldingBonus, 0.001f, 0, 0.1f, M::Percent),
      HoldingBonusFrequency("Holding Bonus Frequency",
          "This upgrade controls the frequency at which the player receives the Holding Bonus for holding the iron ingots.",
          T::HoldingBonusFrequency, -5, 60, 5, M::Time) {}

}  // namespace SaveSystem
