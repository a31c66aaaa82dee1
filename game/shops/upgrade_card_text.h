#pragma once
// What an upgrade's card says: the value in the unit of its kind, the level, and what the next
// level gives.
#include <string>

#include "game/progression/player_data.h"

namespace UI::SessionShop {

// "0.55/s", "13.2 m", "0.50%/m", "×1.25", "60 s": a value in the card format of its kind's row,
// as the player reads it.
std::string UpgradeValueText(SaveSystem::CardFormat card, float value);

// "0.50/s → 0.55/s"; the value alone at the last level.
std::string UpgradeCardValue(const SaveSystem::PlayerData::Upgrade& upgrade);

// "Attack Speed · Lv 3".
std::string UpgradeCardTitle(const SaveSystem::PlayerData::Upgrade& upgrade);

}  // namespace UI::SessionShop
