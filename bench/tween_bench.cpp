/*
 * Times one frame of 1,000 running tweens, either all plain moves or an even mix of four kinds.
 * Both benchmarks go through RunFrames, whose scene starts the tweens while it loads; the loop
 * then steps the scene's Tweens alone, not the whole world.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_functions.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

struct Holder : engine::Component {
  float value = 0.f;
};

// Tweens long enough never to finish while the benchmark runs.
void StartTweens(engine::Scene& s, bool mixed) {
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject& o = s.CreateObject("t");
    engine::Transform& t = o.GetTransform();
    // When mixed, each case gets 250 of the 1,000 objects; otherwise case 0 gets them all.
    switch (mixed ? i % 4 : 0) {
      case 0:
        engine::TweenMove(t, {1.f, 2.f, 3.f}, 1e6f);
        break;
      case 1:
        engine::TweenMoveY(t, -10.f, 1e6f).SetEase(engine::Ease::InQuad);
        break;
      case 2:
        engine::TweenRotate(t, engine::Vec3(0.f, 170.f, 0.f), 1e6f);
        break;
      default: {
        Holder& h = o.AddComponent<Holder>();
        // The lambdas refer to the component itself, not to the local name h, so they outlive this
        // function as long as the Holder exists.
        engine::TweenFloat(
            h, [&h] { return h.value; }, [&h](float v) { h.value = v; }, 5.f, 1e6f)
            .SetEase(engine::Ease::OutBack);
      }
    }
  }
}

void RunFrames(benchmark::State& state, bool mixed) {
  engine::World world;
  world.Scenes().Register(0, "Bench", [mixed](engine::Scene& s) { StartTweens(s, mixed); });
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  auto& tweens = scene.Get<engine::Tweens>();
  tweens.Step(kFrame);  // every tween past its start
  for (auto _ : state) tweens.Step(kFrame);
  // An ended tween would make later frames cheaper, so such a run is reported as an error.
  if (tweens.ActiveCount() != kTweens) state.SkipWithError("tweens ended early");
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Tweens_Move1000_OneFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_Tweens_Mixed1000_OneFrame(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_Tweens_Move1000_OneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens_Mixed1000_OneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
