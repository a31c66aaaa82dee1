/*
 * Times the physics engine in two ways: whole steps with many moving trigger volumes, and single
 * sphere queries over a still field. Both benchmarks build their own world with one bare scene and
 * scatter mob colliders from a fixed seed. The step benchmark moves each transform by hand before
 * it calls Step, so writing the positions is part of the measured time.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace {

// Trigger volumes wandering over an area that grows with their number (constant density),
// around a solid tower with a range trigger, on a ground box. Mobs do not meet mobs, as in play.
void BM_PhysicsStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  engine::Physics& physics = scene.Get<engine::Physics>();
  engine::Layers& layers = world.Get<engine::Layers>();
  const int mobs = layers.Add("Mobs");
  physics.SetLayersMeet(mobs, mobs, false);
  using Shape = engine::Collider::Shape;

  engine::GameObject& tower = scene.CreateObject("tower");
  tower.AddComponent<engine::Collider>(Shape::Capsule(1.5f, 6.f), false);
  tower.AddComponent<engine::Collider>(Shape::Capsule(13.f, 6.f), true);
  // The field is 2 * half wide, so its area is 36 * count and each mover has 36 square units: 100
  // movers give half = 30, a field of 60 by 60.
  const float half = 3.f * std::sqrt(static_cast<float>(count));
  engine::GameObject& ground = scene.CreateObject("ground");
  ground.SetLayer(layers.Add("Ground"));
  ground.AddComponent<engine::Collider>(Shape::Box({4 * half, 1, 4 * half}, {0, -0.5f, 0}));

  std::mt19937 rng(1);
  std::uniform_real_distribution<float> pos(-half, half), angle(0.f, 6.2831853f);
  std::vector<engine::Transform*> movers;
  // Runs parallel to movers: entry i of both belongs to the same mob.
  std::vector<engine::Vec3> velocity;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = scene.CreateObject("mob");
    o.SetLayer(mobs);
    o.GetTransform().SetPosition({pos(rng), 1, pos(rng)});
    o.AddComponent<engine::Collider>(Shape::Capsule(0.5f, 2.f), true);
    movers.push_back(&o.GetTransform());
    const float a = angle(rng);
    velocity.push_back({std::cos(a) * 0.05f, 0, std::sin(a) * 0.05f});
  }
  // A few queries per frame, as the ricochet and the death probe make.
  for (auto _ : state) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      engine::Vec3 p = movers[i]->Position() + velocity[i];
      // The step past the edge is still taken and only the velocity turns. The next step is as
      // long and leads back inside, so a mover does not stick at the edge, flipping each frame.
      if (std::abs(p.x) > half) velocity[i].x = -velocity[i].x;
      if (std::abs(p.z) > half) velocity[i].z = -velocity[i].z;
      movers[i]->SetPosition(p);
    }
    physics.Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.Scenes().Register(0, "Bench", [](engine::Scene&) {});
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  engine::Physics& physics = scene.Get<engine::Physics>();
  engine::Layers& layers = world.Get<engine::Layers>();
  const int mobs = layers.Add("Mobs");
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> pos(-20.f, 20.f);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = scene.CreateObject("mob");
    o.SetLayer(mobs);
    o.GetTransform().SetPosition({pos(rng), 1, pos(rng)});
    o.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(0.5f, 2.f), true);
  }
  const engine::LayerMask mask = layers.Mask("Mobs");
  // About nine of the 300 mobs have their centre within 4 units of the middle: 300 * 50.3 / 1600,
  // the circle's share of the 40 by 40 field.
  for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapSphere({0, 1, 0}, 4.f, mask));
}
BENCHMARK(BM_OverlapSphere)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
