// What the in-game shop costs: refreshing the open tab's entries when the ingots change (every
// kill and wave reward does it), and a purchase through the pointer.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The game scene with the shop open on its damage tab, all ten entries showing.
class OpenShop {
 public:
  OpenShop() {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(_world);
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(_world));
    saved.damageUpgradesRowsOpened = 5;
    saved.SaveGlobalData();
    static const auto data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
    Scenes::RegisterGameScenes(_world.Scenes(), data);
    engine::Scene& scene = _world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    _world.Step(kFrame);
    scene.FindComponent<Session>()->SetEnabled(false);
    if (!scene.Get<engine::UiPointer>().ClickByName("ShopDamageTab")) throw std::runtime_error("shop");
    _world.StepFrames(30, kFrame);
    _record = &scene.GetContainer().Resolve<SaveSystem::PlayerData>();
  }
  SaveSystem::PlayerData& Record() { return *_record; }
  engine::UiPointer& Pointer() { return _world.ActiveScene()->Get<engine::UiPointer>(); }
  void Step() { _world.Step(kFrame); }

 private:
  engine::World _world;
  SaveSystem::PlayerData* _record = nullptr;
};

void BM_ShopRefreshOnIngotsChange(benchmark::State& state) {
  OpenShop shop;
  float ingots = 0.f;
  for (auto _ : state) {
    ingots += 1.f;
    shop.Record().SetIngots(ingots);
  }
}
BENCHMARK(BM_ShopRefreshOnIngotsChange)->Unit(benchmark::kMicrosecond);

// A purchase refreshes every entry twice (ingots, then the bought entry's level) and the rows.
void BM_ShopPurchase(benchmark::State& state) {
  OpenShop shop;
  for (auto _ : state) {
    shop.Record().SetIngots(1e9f);
    if (!shop.Pointer().ClickByName("BuyButton Damage")) throw std::runtime_error("buy");
  }
}
BENCHMARK(BM_ShopPurchase)->Iterations(150)->Unit(benchmark::kMicrosecond);

// A frame of the scene with nothing but the open shop changing: its layout and scroll view.
void BM_FrameWithShopOpen(benchmark::State& state) {
  OpenShop shop;
  for (auto _ : state) shop.Step();
}
BENCHMARK(BM_FrameWithShopOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
