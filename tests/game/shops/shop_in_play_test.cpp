/*
 * Checks the in-game shop from inside a whole play: a saved record goes into an in-memory store,
 * the game scene loads it, and a wave handler presses the shop's buttons while the play runs. The
 * printed text shows what was bought, and a fresh record read from the store shows that the play
 * left the saved level alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/headless_play.h"
#include "game/session/session.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;

// The shipped game scene played headless; when the second wave starts, the player opens the
// damage tab and buys two levels of Damage through the pointer.
TEST(ShopInPlay, AHeadlessPlayPrintsThePurchasesAndTheStoredRecordKeepsNoneOfThem) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  world.Get<engine::Random>().Seed(3);
  {
    // The saving record lives only in this block, so level 4 can reach the scene through the store
    // alone.
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.GetUpgrade("Damage").Level = 4;
    saved.SaveGlobalData();
  }
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  PlayerData& record = scene.GetContainer().Resolve<PlayerData>();
  Session& session = *scene.FindComponent<Session>();
  int bought = 0;
  session.OnWaveChanged.Add([&] {
    if (session.AbsoluteWaveIndex() != 1) return;
    auto& pointer = scene.Get<engine::UiPointer>();
    // 21 is 10 + 11, the prices of levels 5 and 6, so both buys can be paid even if the play has
    // earned no ingots by now.
    record.SetIngots(record.Ingots() + 21.f);
    bought += pointer.ClickByName("ShopDamageTab") ? 1 : 0;
    bought += pointer.ClickByName("BuyButton Damage") ? 1 : 0;
    bought += pointer.ClickByName("BuyButton Damage") ? 1 : 0;
  });
  std::ostringstream out;
  HeadlessPlay(world, out, 2).Run();
  EXPECT_EQ(bought, 3);
  const std::string text = out.str();
  // Stored at level 4 (13 damage): levels 5 and 6 of this play cost 10 and 11 ingots.
  EXPECT_NE(text.find("shop: Damage to level 5 (20) for 10 ingots"), std::string::npos) << text;
  EXPECT_NE(text.find("shop: Damage to level 6 (23) for 11 ingots"), std::string::npos) << text;
  // The first wave's line has to come before the first purchase, since the buying waits for the
  // second wave.
  EXPECT_LT(text.find("wave 1 "), text.find("shop: Damage")) << text;
  PlayerData stored(ShippedKinds(), engine::Prefs(world));
  stored.LoadGlobalData();
  EXPECT_EQ(stored.GetUpgrade("Damage").Level, 4);
}

}  // namespace
