/*
 * Checks the text shown when the tower falls: the wave reached, the best wave, the coins earned
 * and the mobs killed. Each case fills a store with an earlier record, plays a small session over
 * it, kills the tower, then reads the label and the stored best wave.
 */
#include "game/ui/game_over_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/session/session_fixture.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

using session_test::SceneSpec;
using session_test::SessionWorld;
using session_test::WaveSpec;

// A play over the session's small scene with the stats block on its own label.
SceneSpec WithStats() {
  // Five waves, while the cases win at most three, so the tower's death is what ends the play.
  SceneSpec play({WaveSpec{}, WaveSpec{}, WaveSpec{}, WaveSpec{}, WaveSpec{}});
  play.extras = [](engine::Scene& s, Session& session) {
    auto& label = s.CreateObject("playStats").AddComponent<engine::Text>();
    s.CreateObject("gameOverStats")
        .AddComponent<GameOverStats>()
        .Configure({&label, &session, s.FindComponent<Tower::Tower>()});
  };
  return play;
}

// Saves a real PlayerData into a temporary store and returns the string it wrote, so the test
// follows the record's format without spelling it out.
std::string RecordWithMoney(float money) {
  engine::MemoryStore store;
  SaveSystem::PlayerData record(ShippedKinds(), store);
  record.money = money;
  record.SaveGlobalData();
  return store.GetString("globalUpgradesData");
}

struct StatsCase {
  std::optional<int> bestBefore;  // none: never stored
  int wavesWon;
  bool newBest;
  int bestAfter;
};

TEST(GameOverStats, TellTheWaveReachedTheBestWaveTheCoinsEarnedAndTheKills) {
  // The wave reached is one more than the waves won. With 3 won it is 4: that beats a best of 2,
  // but only equals a best of 4, which is not a new best. A best of 9 is not lowered.
  const StatsCase cases[] = {{std::nullopt, 0, true, 1}, {2, 3, true, 4}, {4, 3, false, 4}, {9, 1, false, 9}};
  for (const StatsCase& c : cases) {
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetString("globalUpgradesData", RecordWithMoney(500.f));
    if (c.bestBefore) store->SetInt(GameOverStats::kBestWaveKey, *c.bestBefore);
    SessionWorld w(WithStats(), std::move(store));
    // The 500 coins the player held before the play are not earned by it.
    SaveSystem::PlayerData& player = w.Player();
    ASSERT_FLOAT_EQ(player.Money(), 500.f);
    w.Step();
    w.WinWaves(c.wavesWon);
    // The player now holds 12845; counting the 500 from before would show 12.8K instead of 12.3K.
    player.SetMoney(player.Money() + 12345.f);
    w.GetTower().mobsKilled = 17;
    w.GetTower().TakeDamage(1e9f);

    const std::string shown = w.Find("playStats").GetComponent<engine::Text>()->GetText();
    const std::string reached = "Wave reached\n<size=68>" + std::to_string(c.wavesWon + 1) + "</size>\n";
    // rfind from position 0 matches only at the start, so the wave reached must open the text.
    EXPECT_EQ(shown.rfind(reached, 0), 0u) << shown;
    EXPECT_EQ(shown.find("new best!") != std::string::npos, c.newBest) << shown;
    if (!c.newBest) {
      EXPECT_NE(shown.find("Best wave: " + std::to_string(*c.bestBefore)), std::string::npos) << shown;
    }
    EXPECT_NE(shown.find("+12.3K"), std::string::npos) << "the coins of this play only: " << shown;
    EXPECT_NE(shown.find("Mobs killed: 17"), std::string::npos) << shown;
    // The fallback of -1 is no expected result, so a best wave that was not stored fails.
    EXPECT_EQ(engine::Prefs(w.world).GetInt(GameOverStats::kBestWaveKey, -1), c.bestAfter);
    // The player record keeps its format: the best wave is not in it.
    EXPECT_EQ(engine::Prefs(w.world).GetString("globalUpgradesData").find("best"), std::string::npos);
  }
}

}  // namespace
