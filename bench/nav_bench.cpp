#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation.h"

namespace {

void Place(std::vector<engine::NavMeshAgent*>& agents) {
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const float angle = static_cast<float>(i) * 2.39996f;
    const float distance = 20.f + static_cast<float>(i % 7);
    agents[i]->GetTransform().SetPosition({std::cos(angle) * distance, 0, std::sin(angle) * distance});
    agents[i]->SetVelocity({0, 0, 0});
  }
}

// One navigation step of agents walking in from the spawn ring and crowding at the tower.
// Every 10 s of game time they are sent back to the ring, so walking and crowding both count.
void BM_NavigationStep(benchmark::State& state) {
  engine::World world;
  world.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  scene.CreateObject("tower").AddComponent<engine::NavObstacle>(2.f);
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::NavMeshAgent& a = scene.CreateObject("mob").AddComponent<engine::NavMeshAgent>();
    a.SetSpeed(3.f + 0.25f * static_cast<float>(i % 5));
    agents.push_back(&a);
  }
  Place(agents);
  for (engine::NavMeshAgent* a : agents) a->SetDestination({0, 0, 0});
  engine::Navigation& navigation = scene.Get<engine::Navigation>();
  int frame = 0;
  for (auto _ : state) {
    navigation.Step(1.f / 60.f);
    if (++frame % 600 == 0) {
      state.PauseTiming();
      Place(agents);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavigationStep)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
