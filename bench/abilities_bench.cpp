// The tower's fight with its abilities under load: a frame of the game scene with 300 live mobs
// inside the range, eight spheres turning through the crowd, ricochets as in the plain fight
// benchmark, and optionally the four skills active (Rapid Fire doubling the shots) and the in-game
// shop open on its damage tab with all its rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "bench/fight_crowd.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/rotating_spheres.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/combat/arrow.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMobs = 300;
constexpr const char* kButtons[] = {"SkillButton RapidFire", "SkillButton Shield", "SkillButton FastRegeneration",
                                    "SkillButton Luckiness"};

void StoreFighterWithAbilities(engine::KeyValueStore& store) {
  SaveSystem::PlayerData saved(ShippedKinds(), store);
  saved.GetUpgrade("AttackSpeed").Level = 32;     // 10 shots a second, 20 under Rapid Fire
  saved.GetUpgrade("RicochetChance").Level = 25;  // 0.5
  saved.GetUpgrade("RicochetRange").Level = 30;   // 10
  saved.GetUpgrade("SpheresCount").Level = 8;     // all eight
  saved.GetUpgrade("SpheresSpeed").Level = 16;    // 90 degrees a second
  saved.GetUpgrade("MaxMana").Level = 10;
  saved.damageUpgradesRowsOpened = 5;
  for (auto& [type, skill] : saved.AllSkills()) {
    skill->Level = 1;
    skill->StartDuration = 1e6f;  // active for the whole run
    skill->StartCooldown = 0.05f;
    if (saved.skillSlotsBought <= static_cast<int>(saved.equippedSkills.size())) saved.AddSkillSlot();
    saved.EquipSkill(*skill);
  }
  saved.SaveGlobalData();
}

class CrowdWithAbilities {
 public:
  CrowdWithAbilities(bool withSkills, bool withShop) {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    StoreFighterWithAbilities(engine::Prefs(_world));
    _world.Get<engine::Random>().Seed(3);
    static const auto data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
    Scenes::RegisterGameScenes(_world.Scenes(), data);
    _world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _world.StepFrames(10, kFrame);
    engine::Scene& scene = *_world.ActiveScene();
    scene.FindComponent<Session>()->SetEnabled(false);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    if (withSkills) {
      for (const char* button : kButtons)
        if (!scene.Get<engine::UiPointer>().ClickByName(button)) throw std::runtime_error(button);
      if (tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier != 0.f) throw std::runtime_error("no shield");
    } else {
      tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;  // as in the plain fight
    }
    if (scene.FindComponent<RotatingSpheres>()->SpheresActivated() != 8) throw std::runtime_error("spheres");
    if (withShop && !scene.Get<engine::UiPointer>().ClickByName("ShopDamageTab")) throw std::runtime_error("shop");
    bench_crowd::SpawnInRange(scene, tower, kMobs);
  }
  void StepFor(int frames) { _world.StepFrames(frames, kFrame); }
  void Count(benchmark::State& state) const { bench_crowd::CountFight(*_world.ActiveScene(), state); }

 private:
  engine::World _world;
};

void BM_FightFrameWithAbilities(benchmark::State& state) {
  engine::LogCapture quiet;
  CrowdWithAbilities play(state.range(0) != 0, state.range(0) == 2);
  play.StepFor(60 * 5);
  for (auto _ : state) {
    play.StepFor(1);
    quiet.Clear();
  }
  play.Count(state);
}
// 0: the spheres alone; 1: the spheres and the four skills; 2: those and the shop open.
BENCHMARK(BM_FightFrameWithAbilities)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
