// The tower's fight under load: a frame of the game scene with 300 live mobs inside the range
// while the tower shoots ten arrows a second and half of them ricochet through the crowd; and a
// whole headless play, reported as game seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "bench/bench_prefs.h"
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
#include "game/session/headless_play.h"
#include "game/session/session.h"
#include "game/combat/arrow.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMobs = 300;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::shared_ptr<const Scenes::GameSceneData> ShippedData() {
  static const auto data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  return data;
}

// The record goes to whatever store is set.
void LoadGame(engine::World& world, std::uint64_t seed, bool fighter) {
  engine::RecordAnalytics(world);
  if (fighter) {
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.GetUpgrade("AttackSpeed").Level = 32;     // 10 shots a second
    saved.GetUpgrade("RicochetChance").Level = 25;  // 0.5
    saved.GetUpgrade("RicochetRange").Level = 30;   // 10
    saved.SaveGlobalData();
  }
  world.Get<engine::Random>().Seed(seed);
  Scenes::RegisterGameScenes(world.Scenes(), ShippedData());
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
}

class CrowdInRange {
 public:
  CrowdInRange() {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    LoadGame(_world, 3, true);
    _world.Step(kFrame);
    engine::Scene& scene = *_world.ActiveScene();
    scene.FindComponent<Session>()->SetEnabled(false);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    bench_crowd::SpawnInRange(scene, tower, kMobs);
  }
  void StepFor(int frames) { _world.StepFrames(frames, kFrame); }
  void Count(benchmark::State& state) const { bench_crowd::CountFight(*_world.ActiveScene(), state); }

 private:
  engine::World _world;
};

void BM_FightFrameWithRicochets(benchmark::State& state) {
  engine::LogCapture quiet;  // two log lines per bounce
  CrowdInRange play;
  play.StepFor(60 * 5);  // chains under way
  for (auto _ : state) {
    play.StepFor(1);
    quiet.Clear();
  }
  play.Count(state);
}
BENCHMARK(BM_FightFrameWithRicochets)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same fight 20 to 70 seconds in, when the chains and their damage numbers have piled up.
void BM_FightFrameLongRicochets(benchmark::State& state) {
  engine::LogCapture quiet;
  CrowdInRange play;
  play.StepFor(60 * 20);
  quiet.Clear();
  for (auto _ : state) {
    play.StepFor(1);
    quiet.Clear();
  }
  play.Count(state);
}
BENCHMARK(BM_FightFrameLongRicochets)->Iterations(60 * 50)->Unit(benchmark::kMicrosecond);

// The same fight from its first frame to 70 seconds, as the mean CPU time of a frame in each
// 5-second window (w05_us covers 0-5 s): an average over the run hides a fight that slows as
// its chains pile up.
void BM_FightFrameRicochetWindows(benchmark::State& state) {
  constexpr int kWindowFrames = 60 * 5;
  constexpr int kWindows = 14;
  engine::LogCapture quiet;
  for (auto _ : state) {
    CrowdInRange play;
    double worst = 0.0;
    for (int w = 0; w < kWindows; ++w) {
      const double begun = ThreadCpuSeconds();
      for (int f = 0; f < kWindowFrames; ++f) {
        play.StepFor(1);
        quiet.Clear();
      }
      const double meanUs = (ThreadCpuSeconds() - begun) * 1e6 / kWindowFrames;
      worst = std::max(worst, meanUs);
      char name[16];
      std::snprintf(name, sizeof name, "w%02d_us", (w + 1) * 5);
      state.counters[name] = meanUs;
    }
    state.counters["worstWindow_us"] = worst;
    play.Count(state);
  }
}
BENCHMARK(BM_FightFrameRicochetWindows)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole play from a fresh record, and one with the fighter's upgrades, to the tower's fall;
// the record in memory, or in an SQLite file as the game keeps it, syncs and all.
void BM_WholeHeadlessPlay(benchmark::State& state) {
  engine::LogCapture quiet;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    engine::World world;
    bench_prefs::Prefs prefs(world, state.range(1) != 0);  // the world's, so made after it
    LoadGame(world, 1, state.range(0) != 0);
    std::ostringstream lines;
    gameSeconds += HeadlessPlay(world, lines, std::nullopt).Run().gameSeconds;
    quiet.Clear();
  }
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// Real time, so a rate counts the waits for the disk.
BENCHMARK(BM_WholeHeadlessPlay)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"fighter", "onDisk"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
