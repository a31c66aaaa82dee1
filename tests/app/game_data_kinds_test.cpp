// The kinds of upgrade and skill come from the same game data folder as the rest of the
// tuning: a copy given to the program changes what the play reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenes.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/temp_dir.h"
#include "game/progression/player_data.h"

namespace {

namespace fs = std::filesystem;

struct Reading {
  float step = 0, atStart = 0, afterOneLevel = 0;
};

// What a fresh player's play reads of `id`, from the game data in `dir`.
Reading PlayFrom(const std::string& dir, const std::string& id) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  RegisterScenes(world, dir);
  engine::Scene& scene = world.Scenes().LoadSceneNow("Game");
  world.Step(1.f / 60.f);
  SaveSystem::PlayerData::Upgrade& upgrade = scene.GetContainer().Resolve<SaveSystem::PlayerData>().GetUpgrade(id);
  Reading r{upgrade.Step, upgrade.Value(), 0};
  upgrade.UpgradeLevel();
  r.afterOneLevel = upgrade.Value();
  return r;
}

TEST(GameDataKinds, AChangedUpgradeStepInACopyChangesTheValueThePlayReads) {
  testing_support::TempDir dir;
  const std::string tuning = dir.File("tuning");
  fs::copy(SPIREHOLD_DATA_DIR, tuning, fs::copy_options::recursive);
  nlohmann::ordered_json upgrades = engine::LoadJsonFile(tuning + "/upgrades.json");
  nlohmann::ordered_json* damage = nullptr;
  for (auto& row : upgrades["upgrades"])
    if (row["id"] == "Damage") damage = &row;
  ASSERT_NE(damage, nullptr);
  const float shippedStep = (*damage)["step"].get<float>();
  (*damage)["step"] = shippedStep * 3.f;
  std::ofstream(tuning + "/upgrades.json", std::ios::trunc) << upgrades.dump(2);

  const Reading shipped = PlayFrom(SPIREHOLD_DATA_DIR, "Damage");
  const Reading tuned = PlayFrom(tuning, "Damage");
  EXPECT_EQ(shipped.step, shippedStep);
  EXPECT_EQ(tuned.step, shippedStep * 3.f);
  EXPECT_EQ(tuned.atStart, shipped.atStart) << "only the step was changed";
  EXPECT_GT(tuned.afterOneLevel - tuned.atStart, shipped.afterOneLevel - shipped.atStart);
}

}  // namespace
