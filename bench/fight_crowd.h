#pragma once
// The crowd the fight benchmarks stand round the tower, and what they report of it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "game/enemies/mob.h"
#include "game/combat/arrow.h"
#include "game/tower/tower.h"

namespace bench_crowd {

// Rings from 3 to 12 units round the tower, all inside its range of 13, grunts and archers in
// turn; tough enough to live through the run, so shots, chains and spheres keep finding mobs.
inline void SpawnInRange(engine::Scene& scene, Tower::Tower& tower, int count) {
  Mob::Mob* kinds[] = {scene.Find("grunt")->GetComponent<Mob::Mob>(), scene.Find("archer")->GetComponent<Mob::Mob>()};
  for (int i = 0; i < count; ++i) {
    const float a = glm::radians(360.f * static_cast<float>(i) / 30.f);
    const float r = 3.f + static_cast<float>(i % 10);
    Mob::Mob& mob = scene.Instantiate(*kinds[i % 2], engine::Vec3(r * std::cos(a), 0.f, r * std::sin(a)),
                                      engine::QuatIdentity());
    mob.Init(tower);
    mob.MultiplyHealth(1e6f);
  }
}

// Living mobs and arrows in flight at the end of a run.
inline void CountFight(const engine::Scene& scene, benchmark::State& state) {
  int alive = 0;
  for (Mob::Mob* mob : scene.FindComponents<Mob::Mob>()) alive += mob->IsAlive() ? 1 : 0;
  state.counters["alive"] = alive;
  state.counters["arrows"] = static_cast<double>(scene.FindComponents<Arrow>().size());
}

}  // namespace bench_crowd
