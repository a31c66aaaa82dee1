// Frames of 300 instanced boxes at 540 × 960 under whatever GL the machine offers (Mesa's
// llvmpipe through SDL's offscreen driver without a display). Run with LP_NUM_THREADS=2 to see
// a two-core phone-like budget. Frames per second = 1 / the time per iteration.
#ifdef SPIREHOLD_HAS_RENDER
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/virtual_camera.h"
#include "engine/services/visual.h"
#include "render/frontend.h"

namespace {

void BuildField(engine::Scene& s, int boxes) {
  auto& cam = s.CreateObject("vcam");
  cam.GetTransform().SetPosition({0.f, 40.f, -40.f});
  cam.GetTransform().SetRotation(engine::LookRotation({0.f, -1.f, 1.f}));
  cam.AddComponent<engine::VirtualCamera>().SetOrthographicSize(25.f);
  s.CreateObject("ground").AddComponent<engine::Visual>(engine::Visual::Shape::Plane,
                                                         engine::Vec4(0.45f, 0.7f, 0.35f, 1.f),
                                                         engine::Vec3(120.f, 1.f, 120.f));
  for (int i = 0; i < boxes; ++i) {
    auto& o = s.CreateObject("box");
    o.GetTransform().SetPosition({static_cast<float>(i % 20) * 2.f - 19.f, 0.5f, static_cast<float>(i / 20) * 2.f - 15.f});
    o.AddComponent<engine::Visual>(engine::Visual::Shape::Box, engine::Vec4(0.8f, 0.4f, 0.3f, 1.f));
  }
}

void BM_Frame300Boxes(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
  std::string error;
  auto frontend = render::Frontend::Open({540, 960, "bench", true}, error);
  if (!frontend) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World world;
  world.Scenes().Register(0, "Field", [](engine::Scene& s) { BuildField(s, 300); });
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  const bool shadows = state.range(0) != 0;
  for (auto _ : state) {
    world.Step(1.f / 60.f);
    // Nothing moves in the field: without this the frontend would hold the first frame.
    frontend->Invalidate();
    frontend->DrawFrame(scene, {shadows});
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame300Boxes)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
