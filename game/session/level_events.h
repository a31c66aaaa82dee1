#pragma once
// The level events a play reports for every wave: names, keys and fixed values the analytics
// side relies on.
#include <cstdint>
#include <string>

#include "engine/services/analytics.h"

namespace engine {
class KeyValueStore;
}

namespace LevelEvents {

// What an event says about the wave it names.
struct Level {
  std::int32_t number = 1;
  bool isBoss = false;
  std::int32_t loop = 0;
};

// "007_wave", "1234_boss": at least three digits.
std::string LevelName(std::int32_t number, bool isBoss);

engine::AnalyticsParams StartParams(const Level& level, std::int32_t levelCount);
engine::AnalyticsParams FinishParams(const Level& level, std::int32_t levelCount,
                                     const std::string& result, std::int32_t time,
                                     std::int32_t progress);

// The persistent level counter in `store`: read with its default, raised by one at each start.
std::int32_t StoredLevelCount(const engine::KeyValueStore& store);
std::int32_t RaiseLevelCount(engine::KeyValueStore& store);

// Reports to `analytics` (the play's world's) and flushes at once, so that each event leaves
// straight away.
void Send(engine::Analytics& analytics, const std::string& name, engine::AnalyticsParams params);

}  // namespace LevelEvents
