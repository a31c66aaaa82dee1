#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "bench/bench_prefs.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;

// The tower reads upgrade values on every shot; the value is a running sum of Level terms.
void BM_UpgradeValueByLevel(benchmark::State& state) {
  PlayerData record{ShippedKinds()};
  PlayerData::Upgrade& u = record.GetUpgrade("Regeneration");
  u.Level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(u.Value());
}
BENCHMARK(BM_UpgradeValueByLevel)->Arg(0)->Arg(30)->Arg(332);

void BM_LookUpAndReadAllUpgrades(benchmark::State& state) {
  PlayerData record{ShippedKinds()};
  for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows())
    record.GetUpgrade(row.id).Level = 20;
  for (auto _ : state) {
    float sum = 0;
    for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows())
      sum += record.GetUpgrade(row.id).Value();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LookUpAndReadAllUpgrades);

void BM_FormatDisplayNumber(benchmark::State& state) {
  float v = 1.55f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberFormat::Format("{0:0.0}s", {v}));
    v += 0.001f;
  }
}
BENCHMARK(BM_FormatDisplayNumber);

// In memory (0) and in an SQLite file (1), whose commits wait for the disk.
void BM_SaveAndLoadRecord(benchmark::State& state) {
  engine::World world;
  bench_prefs::Prefs prefs(world, state.range(0) != 0);
  PlayerData record(ShippedKinds(), engine::Prefs(world));
  for (auto _ : state) {
    record.SaveGlobalData();
    record.LoadGlobalData();
  }
}
BENCHMARK(BM_SaveAndLoadRecord)->Arg(0)->Arg(1)->ArgName("onDisk")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The worst valid record a hand edit can make: every upgrade at the largest level with a step
// so small that the running sum keeps moving for about 2^24 additions. A launch loads it and
// reads every value; this must stay far below 50 ms.
void BM_LoadWorstHandEditedRecordAndReadEveryValue(benchmark::State& state) {
  engine::MemoryStore store;
  {
    PlayerData edited(ShippedKinds(), store);
    for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows()) {
      PlayerData::Upgrade& u = edited.GetUpgrade(row.id);
      u.Level = std::numeric_limits<int>::max();
      u.Step = u.Step >= 0 ? 1e-7f : -1e-7f;
      u.StartValue = 0;
      u.MaxValue = u.Step > 0 ? 1e30f : -1e30f;
    }
    edited.SaveGlobalData();
  }
  for (auto _ : state) {
    PlayerData record(ShippedKinds(), store);
    record.LoadGlobalData();
    float sum = 0;
    for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows())
      sum += record.GetUpgrade(row.id).Value();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LoadWorstHandEditedRecordAndReadEveryValue)->Unit(benchmark::kMillisecond);

// A hand-edited record may carry a description of any length: showing it must grow with its length.
void BM_DescribeManyPlaceholders(benchmark::State& state) {
  PlayerData::Skill skill;
  skill.Level = 1;
  for (int64_t i = 0; i < state.range(0); ++i) skill.Description += "[value] ";
  for (auto _ : state) benchmark::DoNotOptimize(skill.BuyDescription());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DescribeManyPlaceholders)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
