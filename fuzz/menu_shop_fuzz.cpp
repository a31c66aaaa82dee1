// libFuzzer target: the main menu's shops from a random record, pressed at random. Whatever is
// pressed, the coins plus the price of what was bought stay the same: a press buys one thing at
// most, at the price it showed, and nothing is lost or given away.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "autoplay/screen.h"
#include "engine/core/engine.h"
#include "engine/services/frame_driver.h"
#include "engine/services/log.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;
constexpr int kSkills = 4;
constexpr int kMaxPresses = 24;

struct Harness {
  engine::World world;
  engine::LogCapture quiet;
  std::shared_ptr<const Scenes::MainMenuData> menu = Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json");
  Harness() {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                               menu);
  }
};

// What the record owns, and what the next step of each costs (-1: nothing more to buy).
struct Holdings {
  float money = 0;
  std::vector<int> levels, levelPrices;
  std::array<int, kSkills> skillLevels{}, skillPrices{};
  std::array<int, 4> counts{}, countPrices{};  // skill slots, then the rows of the three store tabs

  static int PriceAt(const std::vector<int>& prices, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < prices.size() ? prices[static_cast<std::size_t>(index)] : -1;
  }

  static Holdings Of(const PlayerData& p, const Scenes::MainMenuData& menu) {
    Holdings h;
    h.money = p.Money();
    for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows()) {
      h.levels.push_back(p.GetUpgrade(row.id).Level);
      h.levelPrices.push_back(p.GetUpgrade(row.id).IsMaxLevel() ? -1 : p.GetPriceForUpgrade(row.id));
    }
    for (const auto& [type, skill] : p.AllSkills()) {
      const int i = static_cast<int>(type);
      h.skillLevels[i] = skill->Level;
      h.skillPrices[i] = skill->IsMaxLevel() ? -1 : skill->Cost();
    }
    h.counts = {p.skillSlotsBought, p.damageUpgradesRowsOpened, p.defenceUpgradesRowsOpened, p.incomeUpgradesRowsOpened};
    h.countPrices = {PriceAt(menu.skillsShop.slotCosts, p.skillSlotsBought),
                     PriceAt(menu.store.damage.prices, p.damageUpgradesRowsOpened - 1),
                     PriceAt(menu.store.defence.prices, p.defenceUpgradesRowsOpened - 1),
                     PriceAt(menu.store.income.prices, p.incomeUpgradesRowsOpened - 1)};
    return h;
  }
};

// The price of what changed from `before` to `after`; traps on anything lost, or bought twice.
long long Bought(const Holdings& before, const Holdings& after) {
  long long spent = 0;
  auto step = [&spent](int was, int now, int price) {
    if (now == was) return;
    if (now != was + 1 || price < 0) __builtin_trap();
    spent += price;
  };
  for (std::size_t i = 0; i < before.levels.size(); ++i) step(before.levels[i], after.levels[i], before.levelPrices[i]);
  for (std::size_t i = 0; i < before.skillLevels.size(); ++i)
    step(before.skillLevels[i], after.skillLevels[i], before.skillPrices[i]);
  for (std::size_t i = 0; i < before.counts.size(); ++i) step(before.counts[i], after.counts[i], before.countPrices[i]);
  return spent;
}

void StoreRandomRecord(engine::KeyValueStore& store, FuzzedDataProvider& in) {
  PlayerData record(ShippedKinds(), store);
  // Whole coins below 2^24, so every sum here is exact in a float.
  record.money = static_cast<float>(in.ConsumeIntegralInRange<int>(0, 1 << 20));
  record.isFirstTime = in.ConsumeBool();
  for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows())
    record.GetUpgrade(row.id).Level = in.ConsumeIntegralInRange<int>(0, 40);
  for (const auto& [type, skill] : record.AllSkills()) skill->Level = in.ConsumeIntegralInRange<int>(0, skill->MaxLevel);
  record.skillSlotsBought = in.ConsumeIntegralInRange<int>(1, record.maxSkillSlots);
  record.damageUpgradesRowsOpened = in.ConsumeIntegralInRange<int>(1, record.maxDamageRows);
  record.defenceUpgradesRowsOpened = in.ConsumeIntegralInRange<int>(1, record.maxDefenceRows);
  record.incomeUpgradesRowsOpened = in.ConsumeIntegralInRange<int>(1, record.maxIncomeRows);
  record.SaveGlobalData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.quiet.Clear();
  FuzzedDataProvider in(data, size);
  engine::Prefs(harness.world).DeleteAll();
  StoreRandomRecord(engine::Prefs(harness.world), in);

  engine::World& world = harness.world;
  world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
  engine::FrameDriver driver(world);
  driver.Run(1);  // the menu's start-up
  for (int press = 0; press < kMaxPresses && in.remaining_bytes() > 0; ++press) {
    engine::Scene& scene = *world.ActiveScene();
    const autoplay::Screen screen = autoplay::Screen::Read(scene);
    std::vector<const autoplay::SeenWidget*> pressable;
    for (const autoplay::SeenWidget& w : screen.Widgets())
      if (w.interactable) pressable.push_back(&w);
    if (pressable.empty()) break;
    const autoplay::SeenWidget& target = *pressable[in.ConsumeIntegralInRange<std::size_t>(0, pressable.size() - 1)];
    const Holdings before = Holdings::Of(scene.GetContainer().Resolve<PlayerData>(), *harness.menu);
    autoplay::Tap(scene, target);
    driver.Run(1);
    if (world.ActiveScene() != &scene) break;  // Start was pressed
    const Holdings after = Holdings::Of(scene.GetContainer().Resolve<PlayerData>(), *harness.menu);
    if (static_cast<long long>(before.money) - static_cast<long long>(after.money) != Bought(before, after))
      __builtin_trap();
  }
  // No scene outlives its input. The harness is a static, destroyed at exit after the static
  // upgrade catalogue, and a game scene left active read that catalogue while it unloaded.
  world.Scenes().UnloadActive();
  return 0;
}
