// What the interface renderer looks up each frame before it draws anything (the screen
// canvases in drawing order, the world's canvases, floating texts and sprites) in a play with a
// crowd on the field: `registry:1` reads the scene's registries of enabled components as the
// renderer does; `registry:0` is the walk over every object of the scene it replaced, kept
// here as the measure to compare against.
#ifdef SPIREHOLD_HAS_RENDER
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "game/enemies/mob.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "render/ui_items.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Collects the outermost screen canvases by testing every object of the scene, so its cost grows
// with the crowd even though mobs that carry no such canvas add nothing to the result.
std::vector<engine::Canvas*> ScannedScreenCanvases(const engine::Scene& scene) {
  std::vector<engine::Canvas*> out;
  for (const auto& o : scene.Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    engine::Canvas* c = o->GetComponent<engine::Canvas>();
    if (!c || !c->Enabled() || c->Mode() != engine::Canvas::RenderMode::ScreenSpace) continue;
    const engine::Transform* parent = o->GetTransform().Parent();
    // A canvas below another canvas is left out, whatever the upper one's mode. The search starts
    // at the parent because the canvas would otherwise be able to find itself.
    if (parent && parent->GetGameObject().GetComponentInParent<engine::Canvas>()) continue;
    out.push_back(c);
  }
  // Stable, so canvases with the same sort order keep the order of the scene's objects: orders 1,
  // 0, 1 become 0, then the first 1, then the second.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->SortOrder() < b->SortOrder(); });
  return out;
}

// Returns only a count. Canvases are filtered here by enabled state and mode; texts and sprites
// count just as FindComponents returns them.
std::size_t ScannedWorld(const engine::Scene& scene) {
  std::size_t n = scene.FindComponents<engine::Text3D>().size() + scene.FindComponents<engine::SpriteRenderer>().size();
  for (engine::Canvas* c : scene.FindComponents<engine::Canvas>())
    n += c->Enabled() && c->Mode() == engine::Canvas::RenderMode::WorldSpace ? 1 : 0;
  return n;
}

void BM_InterfaceLookUps(benchmark::State& state) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  world.Get<engine::Random>().Seed(5);
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  world.Step(kFrame);
  scene.FindComponent<Session>()->SetEnabled(false);
  auto& tower = *scene.FindComponent<Tower::Tower>();
  const int mobs = static_cast<int>(state.range(0));
  for (int i = 0; i < mobs; ++i) {
    // The ring is wound seven times: with 300 mobs each stands 8.4 degrees on from the last, while
    // the radius runs from 12 to 24 and starts over every 13 mobs. With no mobs the loop body
    // never runs, so nothing is divided by zero.
    const float a = glm::radians(360.f * static_cast<float>(i) / static_cast<float>(mobs) * 7.f);
    const float r = 12.f + static_cast<float>(i % 13);
    Mob::Mob& templ = *scene.Find(i % 3 ? "grunt" : "archer")->GetComponent<Mob::Mob>();
    scene.Instantiate(templ, engine::Vec3(r * std::cos(a), 0.f, r * std::sin(a)), engine::QuatIdentity()).Init(tower);
  }
  // Half a second of play before the timing. The measured loop steps nothing, so each iteration
  // looks through the same scene.
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  const bool registry = state.range(1) != 0;
  // Declared outside the loop, so creating and destroying it is not part of the measured time.
  render::WorldUiItems items;
  std::size_t found = 0;
  for (auto _ : state) {
    if (registry) {
      render::GatherWorldUi(scene, items);
      found = engine::ScreenCanvases(scene).size() + items.texts.size() + items.sprites.size() + items.canvases.size();
    } else {
      found = ScannedScreenCanvases(scene).size() + ScannedWorld(scene);
    }
    benchmark::DoNotOptimize(found);
  }
  // The number from the last iteration, to be read beside the object count: the scan has to visit
  // all the objects to arrive at it.
  state.counters["found"] = static_cast<double>(found);
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
// Four cases: an empty field and a crowd of 300, each with the scan and with the registries.
BENCHMARK(BM_InterfaceLookUps)
    ->ArgsProduct({{0, 300}, {0, 1}})
    ->ArgNames({"mobs", "registry"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
