// Guards the tuning of the shipped game scene: a play from a fresh record falls within the
// first dozen waves, and a record with bought damage and attack speed lasts clearly longer.
// The test prints the table seed -> waves won (ctest -V -R Balance).
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/headless_play.h"
#include "tests/shipped_kinds.h"

namespace {

using UpgradeId = std::string_view;

constexpr int kSeeds = 20;

std::shared_ptr<const Scenes::GameSceneData> ShippedData() {
  static const auto data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  return data;
}

struct Levels {
  UpgradeId type;
  int level;
};

PlaySummary Play(std::uint64_t seed, std::initializer_list<Levels> bought,
                 std::optional<std::int32_t> maxWaves = std::nullopt) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  if (bought.size() > 0) {
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
    for (const Levels& b : bought) saved.GetUpgrade(b.type).Level = b.level;
    saved.SaveGlobalData();
  }
  world.Get<engine::Random>().Seed(seed);
  Scenes::RegisterGameScenes(world.Scenes(), ShippedData());
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  std::ostringstream lines;
  return HeadlessPlay(world, lines, maxWaves).Run();
}

constexpr std::int32_t kUpgradedWaveCap = 25;

// Waves won in a whole seeded play from a fresh record, to the tower's fall.
int FreshWavesWon(std::uint64_t seed) {
  const PlaySummary summary = Play(seed, {});
  if (!summary.towerDied) ADD_FAILURE() << "seed " << seed << ": the tower never fell";
  return summary.wavesCompleted;
}

// The same by a player whose stored record has Damage and AttackSpeed at level 10, stopped
// after kUpgradedWaveCap waves to keep the check quick.
int UpgradedWavesWon(std::uint64_t seed) {
  return Play(seed, {{"Damage", 10}, {"AttackSpeed", 10}}, kUpgradedWaveCap).wavesCompleted;
}

TEST(Balance, FreshPlaysFallBetweenWavesThreeAndTwelveAndUpgradedOnesLastClearlyLonger) {
  int fallingInBand = 0, upgradedClearlyLonger = 0;
  std::cout << "seed\tfresh\tdamage+speed 10 (stopped at " << kUpgradedWaveCap << ")\n";
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const int fresh = FreshWavesWon(seed);
    const int upgraded = UpgradedWavesWon(seed);
    std::cout << seed << "\t" << fresh << "\t" << upgraded << "\n";
    // Falling during wave n means n - 1 waves were won.
    fallingInBand += fresh >= 2 && fresh <= 11 ? 1 : 0;
    upgradedClearlyLonger += upgraded >= 2 * fresh + 5 ? 1 : 0;
  }
  EXPECT_GE(fallingInBand, 18);
  EXPECT_EQ(upgradedClearlyLonger, kSeeds);
}

TEST(ShippedScene, TheTowersArrowsRicochetFromMobToMob) {
  engine::LogCapture log;
  const PlaySummary summary =
      Play(3, {{"RicochetChance", 25}, {"RicochetRange", 30}}, 3);  // chance 0.5, range 10
  EXPECT_EQ(summary.wavesCompleted, 3);
  int chains = 0, bounces = 0;
  for (const std::string& line : log.Texts()) {
    chains += line == "Ricochet!" ? 1 : 0;
    bounces += line.starts_with("target: ") && line != "target: " ? 1 : 0;
  }
  EXPECT_GT(chains, 3);
  EXPECT_GT(bounces, 0);
}

}  // namespace
