// The sound of the fight benchmarks' crowd: 300 live mobs in range, ten arrows a second, half
// of them bouncing. The mix of one frame (735 samples) with the voices that fight holds, and
// the whole frame with its sound, against the same frame in a silent world (fight_bench.cpp).
// At 60 frames a second a frame's mix of t µs costs t × 60 / 10^6 of one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/fight_crowd.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/game_sounds.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Takes the samples and lets them go, as a device would.
class Discard : public engine::AudioOutput {
 public:
  void Write(std::span<const float> samples) override { benchmark::DoNotOptimize(samples.data()); }
};

class SoundFight {
 public:
  // `follow`: the mix runs inside each step as in a play; otherwise the benchmark mixes.
  explicit SoundFight(bool follow) {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(_world));
    saved.GetUpgrade("AttackSpeed").Level = 32;
    saved.GetUpgrade("RicochetChance").Level = 25;
    saved.GetUpgrade("RicochetRange").Level = 30;
    saved.SaveGlobalData();
    _world.Get<engine::Random>().Seed(3);
    const engine::SoundBank bank = Scenes::LoadGameSounds(SPIREHOLD_DATA_DIR "/sounds.json", ShippedKinds()->skills);
    audio = &_world.Provide(std::make_unique<engine::Audio>(engine::Audio::kSampleRate, bank.voices));
    audio->Load(bank.sounds);
    audio->AddOutput(std::make_unique<Discard>());
    if (follow) audio->FollowFrames(_world);
    Scenes::RegisterGameScenes(_world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    _world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _world.Step(kFrame);
    engine::Scene& scene = *_world.ActiveScene();
    scene.FindComponent<Session>()->SetEnabled(false);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    bench_crowd::SpawnInRange(scene, tower, 300);
  }
  void StepFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      _world.Step(kFrame);
    }
  }
  engine::Audio* audio = nullptr;

 private:
  engine::World _world;
};

void BM_MixFightFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  SoundFight fight(false);
  fight.StepFor(60 * 5);
  double voices = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    fight.StepFor(1);
    quiet.Clear();
    voices += fight.audio->GetMixer().ActiveVoices();
    state.ResumeTiming();
    fight.audio->Advance(kFrame);
  }
  state.counters["voices"] = voices / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixFightFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_FightFrameWithSound(benchmark::State& state) {
  engine::LogCapture quiet;
  SoundFight fight(true);
  fight.StepFor(60 * 5);
  for (auto _ : state) {
    fight.StepFor(1);
    quiet.Clear();
  }
}
BENCHMARK(BM_FightFrameWithSound)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
