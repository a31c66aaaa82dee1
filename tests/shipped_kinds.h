#pragma once
// The kinds of upgrade and skill of the game's own data folder, read once for the whole binary.
#include <memory>

#include "game/progression/kinds.h"

inline const std::shared_ptr<const SaveSystem::Kinds>& ShippedKinds() {
  static const std::shared_ptr<const SaveSystem::Kinds> kinds = SaveSystem::LoadKinds(SPIREHOLD_DATA_DIR);
  return kinds;
}
