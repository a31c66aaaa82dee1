// A frame of a long play at wave 50 and at wave 5,000, reached at once: the session starts at
// that wave with the list position, pace and difficulty it would have after playing the waves
// before. A wave brings about ten mobs, so a crowd of 300 that outlives the run stands round
// the tower besides; the tower cannot fall and shoots. The two then differ only in what the
// wave number itself changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/fight_crowd.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void Fix(SaveSystem::PlayerData::Upgrade& upgrade, float value) {
  upgrade.Level = 0;
  upgrade.StartValue = value;
  upgrade.MaxValue = value;
}

class LongPlay {
 public:
  explicit LongPlay(int wave) {
    engine::Log::SetEchoInfo(false);
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    _world.Get<engine::Random>().Seed(11);
    Scenes::RegisterGameScenes(_world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    engine::Scene& scene = _world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _session = scene.FindComponent<Session>();
    _session->StartAtWave(wave);
    _world.Step(kFrame);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    auto& record = scene.GetContainer().Resolve<SaveSystem::PlayerData>();
    // One shot kills a mob of wave 50, not one of wave 5,000; quick enough for crowds.
    Fix(record.GetUpgrade("Damage"), 1e7f);
    Fix(record.GetUpgrade("AttackSpeed"), 3.f);
    Fix(record.GetUpgrade("Range"), 14.f);
    // Chains strike what other shots are drawing at: those shots end before their release.
    Fix(record.GetUpgrade("RicochetChance"), 0.5f);
    Fix(record.GetUpgrade("RicochetRange"), 14.f);
    // Tough enough for a thousand of those shots: the crowd stands through the run.
    const std::size_t before = scene.FindComponents<Mob::Mob>().size();
    bench_crowd::SpawnInRange(scene, tower, 300);
    const std::vector<Mob::Mob*> mobs = scene.FindComponents<Mob::Mob>();
    for (std::size_t i = before; i < mobs.size(); ++i) mobs[i]->MultiplyHealth(1e3f);
  }

  void Step() { _world.Step(kFrame); }
  void Count(benchmark::State& state) {
    int alive = 0;
    for (Mob::Mob* mob : _world.ActiveScene()->FindComponents<Mob::Mob>()) alive += mob->IsAlive() ? 1 : 0;
    state.counters["alive"] = alive;
    state.counters["sequences"] = static_cast<double>(_world.ActiveScene()->Tasks().RunningCount());
    state.counters["wave"] = _session->AbsoluteWaveIndex();
  }

 private:
  engine::World _world;
  Session* _session = nullptr;
};

void BM_LongPlayFrame(benchmark::State& state) {
  LongPlay play(static_cast<int>(state.range(0)));
  for (auto _ : state) play.Step();
  play.Count(state);
}
// Three minutes of game time from the given wave on: spawning and fighting.
BENCHMARK(BM_LongPlayFrame)->Arg(50)->Arg(5000)->Iterations(60 * 180)->Unit(benchmark::kMicrosecond);

}  // namespace
