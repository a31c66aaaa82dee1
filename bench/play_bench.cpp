// A frame of the game scene with 300 live mobs: first while they walk in, then while they
// stand round the tower and strike it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/nav/navigation.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
class PlayWithCrowd {
 public:
  explicit PlayWithCrowd(int mobs = 300) {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    _world.Get<engine::Random>().Seed(3);
    Scenes::RegisterGameScenes(_world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    engine::Scene& scene = _world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _world.Step(kFrame);
    // The crowd is placed by hand: the session's own spawning stays out of the measurement.
    scene.FindComponent<Session>()->SetEnabled(false);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    // Strikes land but take nothing, so the tower stands for the whole run.
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    _crowd = Spawn(scene, tower, mobs);
  }

  void Step() { _world.Step(kFrame); }
  // How many of the crowd live, and how many of those stand striking.
  void Count(benchmark::State& state) const {
    int alive = 0, striking = 0;
    for (Mob::Mob* mob : _world.ActiveScene()->FindComponents<Mob::Mob>()) {
      if (!mob->IsAlive()) continue;
      ++alive;
      striking += mob->GetCurrentState() == Mob::Mob::State::Attacking ? 1 : 0;
    }
    state.counters["alive"] = alive;
    state.counters["striking"] = striking;
  }
  void StepFor(int frames) { _world.StepFrames(frames, kFrame); }
  // Only the crowd's own mobs are read, not the whole scene: a walk over every object between
  // two frames would push a large crowd's frame out of the cache, and the next frame would pay.
  int Moving() const {
    int moving = 0;
    for (const engine::Ref<Mob::Mob>& mob : _crowd)
      moving += mob && mob->IsAlive() && mob->GetCurrentState() == Mob::Mob::State::Moving ? 1 : 0;
    return moving;
  }
  std::size_t Contacts() const { return _world.ActiveScene()->Get<engine::Navigation>().ContactCount(); }

 private:
  static std::vector<engine::Ref<Mob::Mob>> Spawn(engine::Scene& scene, Tower::Tower& tower, int mobs) {
    std::vector<engine::Ref<Mob::Mob>> crowd;
    Mob::Mob* kinds[] = {scene.Find("grunt")->GetComponent<Mob::Mob>(), scene.Find("grunt")->GetComponent<Mob::Mob>(),
                         scene.Find("archer")->GetComponent<Mob::Mob>()};
    for (int i = 0; i < mobs; ++i) {
      const float a = glm::radians(360.f * static_cast<float>(i) / static_cast<float>(mobs));
      const float r = 20.f + static_cast<float>(i % 5);
      Mob::Mob& mob = scene.Instantiate(*kinds[i % 3], engine::Vec3(r * std::cos(a), 0.f, r * std::sin(a)),
                                        engine::QuatIdentity());
      mob.Init(tower);
      crowd.emplace_back(mob);
    }
    return crowd;
  }

  engine::World _world;
  std::vector<engine::Ref<Mob::Mob>> _crowd;
};

void BM_PlayFrameWalkingIn(benchmark::State& state) {
  PlayWithCrowd play;
  for (auto _ : state) play.Step();
  play.Count(state);
}
// About four seconds of play: the crowd is still on its way.
BENCHMARK(BM_PlayFrameWalkingIn)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameStriking(benchmark::State& state) {
  PlayWithCrowd play;
  play.StepFor(60 * 15);  // the crowd has reached the tower
  for (auto _ : state) play.Step();
  play.Count(state);
}
BENCHMARK(BM_PlayFrameStriking)->Iterations(600)->Unit(benchmark::kMicrosecond);

// How the frame grows with the crowd, 15 s in. The crowds are not alike (most of 3,000 still
// walk, much of 300 already stands), so the frame's time is also given per moving mob and per
// contact of the step (neighbours pushing each other), averaged over the measured frames: the
// cost per moving mob at 3,000 should stay within 1.3 times that at 300.
void BM_PlayFrameCrowd(benchmark::State& state) {
  PlayWithCrowd play(static_cast<int>(state.range(0)));
  play.StepFor(60 * 15);
  double moving = 0.0, contacts = 0.0;
  for (auto _ : state) {
    play.Step();
    state.PauseTiming();
    moving += play.Moving();
    contacts += static_cast<double>(play.Contacts());
    state.ResumeTiming();
  }
  play.Count(state);
  const double frames = static_cast<double>(state.iterations());
  state.counters["moving"] = moving / frames;
  state.counters["contacts"] = contacts / frames;
  using C = benchmark::Counter;
  state.counters["perMovingMob"] = C(moving, C::kIsRate | C::kInvert);
  state.counters["perContact"] = C(contacts, C::kIsRate | C::kInvert);
}
BENCHMARK(BM_PlayFrameCrowd)->Arg(300)->Arg(1000)->Arg(3000)->ArgName("mobs")->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
