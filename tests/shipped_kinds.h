#pragma once
// The kinds of upgrade and skill of the game's own data folder, read once for the whole binary.
#include <memory>

#include "game/progression/kinds.h"

inline const std::shared_ptr<const SaveSystem::Kinds>& ShippedKinds() {
  static const std::shared_ptr<const SaveSystem::Kinds> kinds = SaveSystem::LoadKinds(SPIREHOLD_DATA_DIR);
  return kinds;
}

// The rows of the shop tab of `group` (0 damage, 1 defence, 2 income): two upgrades a row.
inline int ShippedRows(int group) {
  return static_cast<int>(ShippedKinds()->upgrades.Group(static_cast<SaveSystem::UpgradeGroup>(group)).size() + 1) / 2;
}
