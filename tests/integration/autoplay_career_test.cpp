// The autoplay player on the real scenes: it gets through menus and plays by tapping alone, and a
// seed makes its career repeat exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_player.h"
#include "autoplay/plan.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/frame_driver.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "tests/shipped_kinds.h"

namespace {

// What a career leaves behind, in a form two runs can be compared by: the analytics lines, the
// purchases and play results in the order they came, and the money read back from the store.
struct Career {
  std::vector<std::string> analytics;
  std::vector<std::string> purchases;
  std::vector<std::string> results;
  float money = 0.f;
};

// A career of `plays` finished plays from a fresh record, the plan's plays changed by `adjust`.
Career Play(std::uint64_t seed, int plays, void (*adjust)(autoplay::Plan&)) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  auto& sink = engine::RecordAnalytics(world);
  // Seeded before the scenes are registered and loaded, so that numbers drawn while the menu loads
  // come from the seed too.
  world.Get<engine::Random>().Seed(seed);
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
  autoplay::Plan plan = autoplay::LoadPlan(SPIREHOLD_DATA_DIR "/autoplay_plan.json");
  adjust(plan);
  autoplay::AutoplayPlayer player(plan);
  Career career;
  int finished = 0;
  engine::FrameDriver driver(world);
  // The condition does the work as well as the test: on each call it lets the player act, collects
  // what it bought and notes a newly finished play.
  const bool done = driver.RunUntil(
      [&] {
        // The active scene is asked for anew on each call because the player moves between the
        // menu and the game.
        player.AfterFrame(*world.ActiveScene());
        for (std::string& item : player.TakePurchases()) career.purchases.push_back(std::move(item));
        // LastResult holds one result, so it is copied as soon as the count of finished plays
        // rises; waiting until the end would keep just the last.
        if (player.PlaysFinished() > finished) finished = player.PlaysFinished(), career.results.push_back(player.LastResult());
        return finished >= plays;
      },
      60 * 60 * 60);
  // The limit is 60 * 60 * 60 = 216000 frames, an hour at 60 frames a second. A player stuck in a
  // menu ends here as a failure instead of hanging the run.
  EXPECT_TRUE(done) << "the career did not finish its plays in an hour of frames";
  career.analytics = sink.Lines();
  // A second record loaded from the same store shows what was really saved, not what a scene still
  // held in memory.
  SaveSystem::PlayerData stored(ShippedKinds(), engine::Prefs(world));
  stored.LoadGlobalData();
  career.money = stored.Money();
  return career;
}

TEST(AutoplayCareer, TapsItsWayThroughPlaysAndLeavesWhenThePlanSays) {
  const Career career = Play(11, 3, [](autoplay::Plan& p) {
    // With leaveEvery at 2, the second of the three plays is the one left, hence lose, leave, lose
    // below.
    p.play.leaveEvery = 2, p.play.leaveAtWave = 2;
    p.play.upgrades = {"Health"};
  });
  EXPECT_EQ(career.results, (std::vector<std::string>{"lose", "leave", "lose"}));
  int starts = 0, finishes = 0, leaves = 0;
  for (const std::string& line : career.analytics) {
    // Adds 1 for a line that contains the name. The quotes are part of the search, so a longer
    // name that merely contains this one does not count.
    starts += line.find("\"level_start\"") != std::string::npos;
    finishes += line.find("\"level_finish\"") != std::string::npos;
    leaves += line.find("\"leave\"") != std::string::npos;
  }
  EXPECT_EQ(starts, finishes) << "every level started is finished";
  EXPECT_EQ(leaves, 1);
  EXPECT_GT(career.money, 0.f) << "the coins of the plays are kept";
}

TEST(AutoplayCareer, TheSameSeedAndPlanGiveTheSameCareer) {
  // Short plays: in play it buys only health, which the waves soon outgrow.
  auto keep = [](autoplay::Plan& p) { p.play.upgrades = {"Health"}; };
  // Each call builds its own world and store, so nothing but the seed and the plan can make the
  // two careers agree.
  const Career a = Play(5, 2, keep), b = Play(5, 2, keep);
  EXPECT_EQ(a.analytics, b.analytics);
  EXPECT_EQ(a.purchases, b.purchases);
  EXPECT_EQ(a.money, b.money);
  const Career other = Play(6, 2, keep);
  EXPECT_NE(a.analytics, other.analytics) << "another seed plays otherwise";
}

}  // namespace
