#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/particle_effect.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/holding_bonus_giver.h"
#include "game/abilities/sphere.h"
#include "game/abilities/tower_skills.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/headless_play.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "game/enemies/mob.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Stores a record with Rapid Fire and Shield bought and equipped, three spheres and a bonus.
void StoreVeteran(engine::KeyValueStore& store) {
  SaveSystem::PlayerData saved(ShippedKinds(), store);
  saved.skills->Get("rapidFire").Level = 1;
  saved.skills->Get("shield").Level = 1;
  saved.AddSkillSlot();
  saved.EquipSkill(saved.skills->Get("rapidFire"));
  saved.EquipSkill(saved.skills->Get("shield"));
  saved.GetUpgrade("SpheresCount").Level = 3;
  saved.GetUpgrade("HoldingBonus").Level = 1;
  saved.SaveGlobalData();
}

engine::Scene& LoadGame(engine::World& world) {
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  StoreVeteran(engine::Prefs(world));
  auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  EXPECT_TRUE(loaded.data) << loaded.error;
  Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(*loaded.data));
  return world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
}

bool Shown(engine::Scene& scene, const std::string& name) {
  engine::GameObject* o = scene.Find(name);
  EXPECT_NE(o, nullptr) << name;
  return o && o->ActiveInHierarchy();
}

// The game scene as shipped: the equipped skills' buttons, pressed on screen, fire the skills.
TEST(GameSceneAbilities, EquippedSkillsHaveButtonsThatFireThemTheRingAndTheBonusFollowTheRecord) {
  engine::World world;
  engine::Scene& scene = LoadGame(world);
  world.Step(kFrame);
  EXPECT_TRUE(Shown(scene, "SkillButton RapidFire"));
  EXPECT_TRUE(Shown(scene, "SkillButton Shield"));
  EXPECT_FALSE(Shown(scene, "SkillButton FastRegeneration"));
  EXPECT_FALSE(Shown(scene, "SkillButton Luckiness"));
  engine::GameObject* ring = scene.Find("SphereRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_GE(ring->GetComponentsInChildren<Sphere>(true).size(), 8u);
  EXPECT_EQ(ring->GetComponentsInChildren<Sphere>().size(), 3u);
  EXPECT_TRUE(scene.FindComponent<HoldingBonusGiver>()->IsStarted());

  auto& pointer = scene.Get<engine::UiPointer>();
  engine::GameObject& button = *scene.Find("SkillButton RapidFire");
  const engine::Vec2 centre = button.GetComponent<engine::RectTransform>()->ScreenRect(pointer.ScreenSize()).Center();
  EXPECT_FALSE(pointer.Press(centre));  // recharging since the start of the play
  world.StepFrames(20 * 60, kFrame);    // a frame short of its 20 s cooldown after the first
  EXPECT_FALSE(pointer.Press(centre));
  world.Step(kFrame);
  auto& tower = *scene.FindComponent<Tower::Tower>();
  const float mana = tower.Mana();
  ASSERT_TRUE(pointer.Press(centre));
  EXPECT_FLOAT_EQ(tower.GetComponent<Tower::TowerSkills>()->attackSpeedMultiplier, 2.f);
  EXPECT_FLOAT_EQ(tower.Mana(), mana - 20.f);
  EXPECT_TRUE(Shown(scene, "RapidFireEffect"));
  EXPECT_FALSE(Shown(scene, "ShieldEffect"));
}

// Mobs that reach the tower stand in the ring's path, so its spheres strike them there.
TEST(GameSceneAbilities, TheRingStrikesAMobStandingAtTheTower) {
  engine::World world;
  engine::Scene& scene = LoadGame(world);
  world.Step(kFrame);
  scene.FindComponent<Session>()->SetEnabled(false);
  auto& tower = *scene.FindComponent<Tower::Tower>();
  Mob::Mob& grunt = scene.Instantiate(*scene.Find("grunt")->GetComponent<Mob::Mob>(), {0.f, 0.f, -8.f},
                                      engine::QuatIdentity());
  grunt.Init(tower);
  grunt.MultiplyHealth(1e6f);  // the tower's arrows do not end the test
  engine::GameObject* ring = scene.Find("SphereRing");
  ASSERT_NE(ring, nullptr);
  const auto particles = ring->GetComponentsInChildren<engine::ParticleEffect>();
  ASSERT_EQ(particles.size(), 3u);
  // Three spheres a third of a turn apart at 10 degrees a second: one passes within 12 s.
  bool struck = false;
  for (int frame = 0; frame < 20 * 60 && !struck; ++frame) {
    world.Step(kFrame);
    for (const engine::ParticleEffect* particle : particles) struck |= particle->IsPlaying();
  }
  EXPECT_TRUE(struck);
  EXPECT_LT(glm::length(grunt.Transform().Position()), 4.f);
}

// Presses a skill's button whenever it can be pressed, as a player would.
struct EagerPlayer : engine::Component {
  void Update() override { GetScene().Get<engine::UiPointer>().ClickByName("SkillButton Shield"); }
};

TEST(GameSceneAbilities, AHeadlessPlayPrintsTheSkillsFired) {
  engine::World world;
  engine::Scene& scene = LoadGame(world);
  scene.CreateObject("EagerPlayer").AddComponent<EagerPlayer>();
  std::ostringstream out;
  HeadlessPlay(world, out, std::nullopt).Run(60 * 30);
  EXPECT_NE(out.str().find("skill Shield fired in wave 2 at 20.0"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("skill Rapid Fire"), std::string::npos) << out.str();
}

}  // namespace
