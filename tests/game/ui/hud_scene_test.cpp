/*
 * Loads the shipped game scene over a saved record and checks that the HUD shows that record's
 * money, the ingots of the play, and the tower's health and mana. After the first frame, changes
 * are made on the tower directly and read from the labels and sliders without another step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

// Finds a plate by its name in the scene and returns the text on it or below it, naming the plate
// in the failure message.
engine::Text& LabelOf(engine::Scene& scene, const char* plate) {
  engine::GameObject* o = scene.Find(plate);
  EXPECT_NE(o, nullptr) << plate;
  engine::Text* text = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
  EXPECT_NE(text, nullptr) << plate;
  return *text;
}

// The game scene as shipped: the HUD is wired to the scene's own record and tower.
TEST(GameSceneHud, ShowsTheLoadedMoneyTheIngotsOfThePlayAndTheTowersHealth) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
  saved.money = 40.4f;
  // Saved before the scene loads, into the same store, so that the scene's own record starts with
  // this money. The plate shows 40.4 as a whole number.
  saved.SaveGlobalData();
  auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  ASSERT_TRUE(loaded.data) << loaded.error;
  Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(*loaded.data));
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  world.Step(1.f / 60.f);

  EXPECT_EQ(LabelOf(scene, "CoinsPlate").GetText(), "40");
  EXPECT_EQ(LabelOf(scene, "IngotsPlate").GetText(), "0.0");
  Tower::Tower& tower = *scene.FindComponent<Tower::Tower>();
  const engine::Text& health = LabelOf(scene, "HealthBar");
  const engine::Slider& healthBar = *scene.Find("HealthBar")->GetComponent<engine::Slider>();
  EXPECT_EQ(health.GetText(), "24/24");
  EXPECT_FLOAT_EQ(healthBar.Value(), 1.f);

  // Dying must empty both the label and the bar at once, even though no damage was dealt.
  tower.Die();
  EXPECT_EQ(health.GetText(), "0/24");
  EXPECT_FLOAT_EQ(healthBar.Value(), 0.f);
  // Mana can still be set on the fallen tower, and its bar follows: half of the maximum reads 0.5.
  tower.SetMana(tower.MaxMana() * 0.5f);
  EXPECT_FLOAT_EQ(scene.Find("ManaBar")->GetComponent<engine::Slider>()->Value(), 0.5f);
}

}  // namespace
