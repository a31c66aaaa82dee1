// Whole frames of the game scene as a player sees it at 540 × 960: the play steps, the
// frontend draws the field, the crowd, arrows, numbers and the HUD at the given quality level
// and scene scale (the share of the resolution the 3D scene is drawn at),
// and the frame is presented. The crowd is placed by hand and walks in to the tower, which
// strikes back but takes no damage. Under Mesa's llvmpipe run it on all cores and on two
// (bench/watched_two_cores.sh: a phone-like budget, the main thread pinned like the rest);
// under Xvfb the present step costs what it costs a player.
// drawCalls must stay flat as the crowd grows: the renderer instances every shape.
#ifdef SPIREHOLD_HAS_RENDER
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sched.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/display_settings.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "render/frontend.h"
#include "render/run_windowed.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class WatchedCrowd {
 public:
  explicit WatchedCrowd(int mobs) {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    _world.Get<engine::Random>().Seed(5);
    Scenes::RegisterGameScenes(_world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    _scene = &_world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _world.Step(kFrame);
    _scene->FindComponent<Session>()->SetEnabled(false);
    auto& tower = *_scene->FindComponent<Tower::Tower>();
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    Spawn(tower, mobs);
  }

  engine::World& World() { return _world; }
  engine::Scene& Scene() { return *_scene; }
  int Alive() const {
    int alive = 0;
    for (Mob::Mob* mob : _scene->FindComponents<Mob::Mob>()) alive += mob->IsAlive() ? 1 : 0;
    return alive;
  }

 private:
  // Every kind, the bosses among them, spread over a ring that reaches past the screen's edge.
  void Spawn(Tower::Tower& tower, int mobs) {
    const char* kinds[] = {"grunt", "grunt", "archer", "bomber", "grunt", "archer", "ogre", "warlord"};
    for (int i = 0; i < mobs; ++i) {
      const char* kind = kinds[i % 8];
      if ((kind[0] == 'o' || kind[0] == 'w') && i % 48 >= 8) kind = "grunt";  // a few bosses only
      const float a = glm::radians(360.f * static_cast<float>(i) / static_cast<float>(mobs) * 7.f);
      const float r = 12.f + static_cast<float>(i % 13);
      Mob::Mob& templ = *_scene->Find(kind)->GetComponent<Mob::Mob>();
      Mob::Mob& mob = _scene->Instantiate(templ, engine::Vec3(r * std::cos(a), 0.f, r * std::sin(a)), engine::QuatIdentity());
      mob.Init(tower);
    }
  }

  engine::World _world;
  engine::Scene* _scene = nullptr;
};

void BM_WatchedPlayFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
  std::string error;
  auto frontend = render::Frontend::Open({540, 960, "bench", true}, error);
  if (!frontend) {
    state.SkipWithError(error.c_str());
    return;
  }
  WatchedCrowd play(static_cast<int>(state.range(0)));
  play.World().Get<engine::DisplaySettings>().SetQualityLevel(static_cast<int>(state.range(1)));
  render::FrameSettings settings = render::FrameSettingsFrom(play.World().Get<engine::DisplaySettings>());
  // The scale is held where the case says, not where the frame times would take it, so the
  // cases draw alike on any machine.
  settings.adaptiveScale = true;
  const float scale = static_cast<float>(state.range(2)) / 100.f;
  auto draw = [&] {
    frontend->SceneScale().SetRange({scale, scale});
    // Every frame is drawn, the opening picture's too, even where nothing on screen moved.
    frontend->Invalidate();
    frontend->DrawFrame(play.Scene(), settings);
    frontend->Present();
    glFinish();
  };
  // Three seconds of the opening picture warm the driver up; then two seconds of play, drawn
  // as a player would see them: the crowd is walking in and the tower has begun to shoot.
  for (int i = 0; i < 180; ++i) draw();
  auto frame = [&] {
    play.World().Step(kFrame);
    draw();
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = frontend->Stats().drawCalls;
  state.counters["instances"] = static_cast<double>(frontend->Stats().instances);
  state.counters["alive"] = play.Alive();
  state.counters["shadows"] = settings.shadows ? 1 : 0;
  state.counters["scale"] = frontend->Stats().renderScale;
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) state.counters["cores"] = CPU_COUNT(&cpus);
}
BENCHMARK(BM_WatchedPlayFrame)
    ->ArgsProduct({{0, 100, 300}, {0, 1}, {100, 80, 60}})
    ->ArgNames({"mobs", "quality", "scalePct"})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
#endif
