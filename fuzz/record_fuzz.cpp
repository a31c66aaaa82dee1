// libFuzzer target: any text stored as the player record. Loading it must never crash, and
// whatever it loads must show, price, save and load again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/log.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;

struct Harness {
  engine::MemoryStore store;
  engine::LogCapture quiet;  // a damaged record is warned of; the fuzzer needs no stderr
};

void Use(const PlayerData& record) {
  for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows()) {
    const PlayerData::Upgrade& u = record.GetUpgrade(row.id);
    (void)u.Value();
    (void)u.IsMaxLevel();
    (void)u.StringValue();
    (void)record.GetPriceForUpgrade(row.id);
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

// Whether a stored text was read as a record is seen from the store: an unreadable one is kept
// aside under its own key. Each text is parsed twice, once as stored and once as saved again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  const std::string key = "globalUpgradesData";
  const std::string aside = SaveSystem::SaveSystem::UnreadableKey(key);
  harness.quiet.Clear();
  harness.store.DeleteAll();
  harness.store.SetString(key, std::string(reinterpret_cast<const char*>(data), size));

  PlayerData record(ShippedKinds(), harness.store);
  record.LoadSessionData();
  const bool loaded = !harness.store.HasKey(aside);
  // A text that did not load leaves a fresh record, and its use and round trip are the same for
  // every such text: they are checked for the first one only, so the fuzzer's time goes to new
  // texts.
  static bool freshChecked = false;
  if (!loaded && freshChecked) return 0;
  freshChecked = freshChecked || !loaded;
  Use(record);
  record.SaveGlobalData();
  harness.store.DeleteKey(aside);
  PlayerData again(ShippedKinds(), harness.store);
  again.LoadGlobalData();
  // What was saved is a record, whatever was stored before.
  if (harness.store.HasKey(aside)) __builtin_trap();
  Use(again);
  // A text that loaded comes back from its own save with the same money.
  if (loaded && again.Money() != record.Money()) __builtin_trap();
  return 0;
}
