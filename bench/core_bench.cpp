#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/display_settings.h"
#include "engine/services/random.h"
#include "engine/services/social_network.h"
#include "engine/storage/key_value_store.h"

namespace {

struct Stepper : engine::Component {
  float value = 0.f;
  void Update() override { value += 1.f; }
};

struct Waiter : engine::Component {
  int resumes = 0;
  engine::Task Loop() {
    for (;;) {
      co_await engine::NextFrame();
      ++resumes;
    }
  }
  void Start() override { StartTask(Loop()); }
};

template <class C>
void BuildScene(engine::World& world, int count) {
  world.Scenes().Register(0, "Bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.CreateObject("o").AddComponent<C>();
  });
  world.Scenes().LoadSceneNow(0);
  world.Step(1.f / 60.f);
}

// Per-frame cost of component steps; items = components stepped.
void BM_ComponentSteps(benchmark::State& state) {
  engine::World world;
  BuildScene<Stepper>(world, static_cast<int>(state.range(0)));
  engine::Scene& scene = *world.ActiveScene();
  for (auto _ : state) scene.RunUpdates();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentSteps)->Arg(10000);

struct Part : engine::Component {};

// The same steps when most components, as in a scene's models and colliders, have none of
// their own: five such beside each stepping one. Items = components stepped.
void BM_ComponentStepsAmongInert(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  world.Scenes().Register(0, "Bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject& o = s.CreateObject("o");
      for (int k = 0; k < 5; ++k) o.AddComponent<Part>();
      o.AddComponent<Stepper>();
    }
  });
  world.Scenes().LoadSceneNow(0);
  world.Step(1.f / 60.f);
  engine::Scene& scene = *world.ActiveScene();
  for (auto _ : state) scene.RunUpdates();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentStepsAmongInert)->Arg(10000);

// Per-frame cost of resuming suspended sequences; items = sequences resumed.
void BM_SequenceResumes(benchmark::State& state) {
  engine::World world;
  BuildScene<Waiter>(world, static_cast<int>(state.range(0)));
  engine::Scene& scene = *world.ActiveScene();
  for (auto _ : state) {
    world.GetTime().Advance(1.f / 60.f);
    scene.RunTasks();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceResumes)->Arg(10000);

}  // namespace

namespace {

struct Listener {
  const engine::Life& LifeOf() const { return life.Token(); }
  engine::Lifetime life;
};

// A hit's event: a few handlers owned by living listeners (a mob's animator, sounds, flash).
// Items = raises.
void BM_CallbackRaise(benchmark::State& state) {
  engine::Callback<> hit;
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  int heard = 0;
  for (const Listener& l : listeners) hit.Add([&heard] { ++heard; }, &l);
  for (auto _ : state) hit.Raise();
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallbackRaise)->Arg(4);

// A source that outlives many short-lived subscribers and is seldom raised (the tower's death
// heard by every mob that came and went). Items = subscriptions.
void BM_CallbackChurn(benchmark::State& state) {
  engine::Callback<> source;
  source.Add([] {});
  for (auto _ : state) {
    Listener l;
    source.Add([] {}, &l);
  }
  benchmark::DoNotOptimize(source.Count());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallbackChurn);

}  // namespace

// What code pays to reach a shared service of its world, among the services a play holds.
// Items = look-ups (the generator, then the record store).
void BM_WorldServiceLookUp(benchmark::State& state) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  world.Get<engine::Analytics>();
  world.Get<engine::Random>();
  world.Get<engine::DisplaySettings>();
  world.Get<engine::SocialNetworkSdk>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&world.Get<engine::Random>());
    benchmark::DoNotOptimize(&engine::Prefs(world));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WorldServiceLookUp);
