/*
 * Loads the menu and game scenes built from the shipped data and checks what their containers
 * resolve, how saved progress reaches a newly loaded scene, and how the social network follows
 * scene loads. The fixture gives the world an in-memory store and an analytics recorder before it
 * registers the scenes, so records saved by a test go through the same preferences that a loading
 * scene reads. Tests then load a scene and inspect its container, its components or the world's
 * services.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/social_network.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/combat/arrow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;

// Both scenes registered from the shipped data, over an in-memory store.
struct Scenes : ::testing::Test {
  engine::World world;

  void SetUp() override {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    auto loaded = ::Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
    // A fatal assertion leaves SetUp at once, so an empty result is not dereferenced below, and
    // the loader's error becomes the failure message.
    ASSERT_TRUE(loaded.data) << loaded.error;
    ::Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const ::Scenes::GameSceneData>(*loaded.data));
  }

  // Saves through a separate PlayerData over the world's preferences, so the values reach a scene
  // through storage alone. It must run before the load that is meant to see them.
  void StoreRecord(float money, int healthLevel) {
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.money = money;
    saved.GetUpgrade("Health").Level = healthLevel;
    saved.SaveGlobalData();
  }
};

TEST_F(Scenes, TheMainMenuAnswersOnlyTheRecordAndItsSaveSystem) {
  engine::Scene& menu = world.Scenes().LoadSceneNow(::Scenes::kMainMenuName);
  const engine::Container& c = menu.GetContainer();
  // The exact size makes an extra binding fail here, even one that the checks below don't name.
  EXPECT_EQ(c.Size(), 2u);
  EXPECT_TRUE(c.Has<PlayerData>());
  EXPECT_TRUE(c.Has<SaveSystem::SaveSystem>());
  EXPECT_FALSE(c.Has<Tower::Tower>());
  EXPECT_FALSE(c.Has<Session>());
}

TEST_F(Scenes, TheGameSceneBindsItsFixedObjectsAndTheTemplatesThemselves) {
  engine::Scene& game = world.Scenes().LoadSceneNow(::Scenes::kGameSceneIndex);
  const engine::Container& c = game.GetContainer();
  EXPECT_EQ(c.Size(), 7u);
  // Comparing addresses shows that the container hands out the scene's own component and not a
  // second instance.
  EXPECT_EQ(&c.Resolve<Tower::Tower>(), game.FindComponent<Tower::Tower>());
  EXPECT_EQ(&c.Resolve<Session>(), game.FindComponent<Session>());
  EXPECT_EQ(&c.Resolve<engine::VirtualCamera>(), game.FindComponent<engine::VirtualCamera>());
  EXPECT_TRUE(c.Resolve<Arrow>().GetGameObject().IsTemplate());
  EXPECT_TRUE(c.Resolve<DamageText>().GetGameObject().IsTemplate());
  EXPECT_FALSE(game.Find("GameOver")->ActiveSelf());
}

TEST_F(Scenes, EachLoadStartsFromAFreshRecordFilledFromStorageBeforeTheTowerReadsIt) {
  StoreRecord(40.f, 2);
  engine::Scene& first = world.Scenes().LoadSceneNow(::Scenes::kGameSceneIndex);
  PlayerData* firstRecord = &first.GetContainer().Resolve<PlayerData>();
  EXPECT_FLOAT_EQ(firstRecord->Money(), 40.f);
  // The tower set its health in Construct from the loaded Health upgrade (24 + 2 × 12).
  EXPECT_FLOAT_EQ(first.FindComponent<Tower::Tower>()->Health(), 48.f);
  firstRecord->SetMoney(999.f);  // never saved: the next load must not see it

  // Level 0 leaves the tower at 24 + 0 × 12 = 24, so a leftover level 2 (48) or the unsaved 999
  // would show in the checks below.
  StoreRecord(55.f, 0);
  engine::Scene& second = world.Scenes().LoadSceneNow(::Scenes::kGameSceneIndex);
  PlayerData& secondRecord = second.GetContainer().Resolve<PlayerData>();
  EXPECT_FLOAT_EQ(secondRecord.Money(), 55.f);
  EXPECT_FLOAT_EQ(second.FindComponent<Tower::Tower>()->Health(), 24.f);
}

// Whichever scene the program starts in, the social network is started once and every scene
// load reports the app's activation.
void ExpectOneInitAndAnActivationPerLoad(engine::World& world, int first, int second) {
  engine::SocialNetworkSdk& sdk = world.Get<engine::SocialNetworkSdk>();
  world.Scenes().LoadSceneNow(first);
  // The request is made during the load, but completion needs frames, and the first activation
  // waits for it.
  world.StepFrames(3, 1.f / 60.f);
  EXPECT_EQ(sdk.InitRequests(), 1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.Activations(), 1);
  // The SDK is ready by now, so this load adds an activation without another request.
  world.Scenes().LoadScene(second);
  world.StepFrames(3, 1.f / 60.f);
  EXPECT_EQ(sdk.InitRequests(), 1);
  EXPECT_EQ(sdk.Activations(), 2);
}

TEST_F(Scenes, StartingInTheMenuInitialisesTheSocialNetworkOnceAndEachLoadReportsActivation) {
  ExpectOneInitAndAnActivationPerLoad(world, ::Scenes::kMainMenuIndex, ::Scenes::kGameSceneIndex);
}

TEST_F(Scenes, StartingInTheGameInitialisesTheSocialNetworkOnceAndEachLoadReportsActivation) {
  ExpectOneInitAndAnActivationPerLoad(world, ::Scenes::kGameSceneIndex, ::Scenes::kMainMenuIndex);
}

TEST_F(Scenes, TheMainMenuStartButtonLoadsTheGameScene) {
  engine::Scene& menu = world.Scenes().LoadSceneNow(::Scenes::kMainMenuName);
  world.Step(1.f / 60.f);
  menu.Find("StartButton")->GetComponent<engine::Button>()->Press();
  // The press only has to ask for the load; this step gives the change of scene a frame to take
  // effect.
  world.Step(1.f / 60.f);
  EXPECT_EQ(world.Scenes().ActiveBuildIndex(), ::Scenes::kGameSceneIndex);
}

}  // namespace
