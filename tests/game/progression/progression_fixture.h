#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"
#include "tests/shipped_kinds.h"

namespace progression_test {

using SaveSystem::PlayerData;
using Json = nlohmann::ordered_json;
inline const std::string kGlobalKey = "globalUpgradesData";

// A world with an empty in-memory store.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetPrefs(world, std::make_unique<engine::MemoryStore>()); }

  std::string Stored(const std::string& key = kGlobalKey) {
    return engine::Prefs(world).GetString(key, "<none>");
  }
  void Store(const std::string& text) { engine::Prefs(world).SetString(kGlobalKey, text); }

  // The saved text of a fresh record, changed by `edit`, stored as the global entry.
  void StoreEdited(const std::function<void(Json&)>& edit) {
    PlayerData fresh(ShippedKinds(), engine::Prefs(world));
    fresh.SaveGlobalData();
    Json j = Json::parse(Stored());
    edit(j);
    Store(j.dump());
  }

  engine::World world;
};

}  // namespace progression_test
