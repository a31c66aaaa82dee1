// libFuzzer target: any text stored as the player record. Loading it must never crash, and
// whatever it loads must show, price, save and load again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"

namespace {

using SaveSystem::PlayerData;

struct Harness {
  engine::World world;
  engine::LogCapture quiet;  // a damaged record is warned of; the fuzzer needs no stderr
  Harness() { engine::SetPrefs(std::make_unique<engine::MemoryStore>()); }
};

void Use(const PlayerData& record) {
  for (int t = 0; t < PlayerData::kUpgradeCount; ++t) {
    const auto type = static_cast<PlayerData::Type>(t);
    const PlayerData::Upgrade& u = record.GetUpgradeOfType(type);
    (void)u.Value();
    (void)u.IsMaxLevel();
    (void)u.StringValue();
    (void)record.GetPriceForUpgrade(type);
  }
  for (const auto& [type, skill] : record.AllSkills()) {
    (void)skill->Duration();
    (void)skill->Cooldown();
    (void)skill->ManaCost();
    (void)skill->Value();
    (void)skill->Cost();
    (void)skill->FormattedDescription();
    (void)skill->BuyDescription();
  }
  (void)record.IsAllSlotsEquipped();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.quiet.Clear();
  engine::Prefs().DeleteAll();
  engine::Prefs().SetString("globalUpgradesData", std::string(reinterpret_cast<const char*>(data), size));

  PlayerData record;
  record.LoadSessionData();
  Use(record);
  const bool loaded = SaveSystem::SaveSystem::Load<PlayerData>("globalUpgradesData") != nullptr;
  record.SaveGlobalData();
  // What was saved is a record, whatever was stored before.
  if (!SaveSystem::SaveSystem::Load<PlayerData>("globalUpgradesData")) __builtin_trap();
  PlayerData again;
  again.LoadGlobalData();
  Use(again);
  // A text that loaded comes back from its own save with the same money.
  if (loaded && again.Money() != record.Money()) __builtin_trap();
  return 0;
}
