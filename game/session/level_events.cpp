/*
 * Builds the parameters of a wave's start and finish events, keeps the persistent level count and
 * sends the events. A start raises the count and a finish only reads it, so that both carry the
 * same level_count.
 */
#include "game/session/level_events.h"

#include <algorithm>
#include <limits>

#include <cstdio>

#include "engine/storage/key_value_store.h"

namespace LevelEvents {

namespace {
const char* const kLevelsPlayedKey = "levelsPlayed";
}

std::string LevelName(std::int32_t number, bool isBoss) {
  // A 32-bit number takes at most 11 characters plus the terminator, so 16 hold every value; the
  // padding is a minimum width and cuts nothing.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(number));
  return std::string(digits) + (isBoss ? "_boss" : "_wave");
}

engine::AnalyticsParams StartParams(const Level& level, std::int32_t levelCount) {
  return {
      {"level_number", level.number},
      {"level_name", LevelName(level.number, level.isBoss)},
      {"level_count", levelCount},
      {"level_diff", std::string("normal")},
      {"level_loop", level.loop},
      {"level_random", std::int32_t{0}},
      {"level_type", std::string(level.isBoss ? "boss" : "normal")},
      {"game_mode", std::string("classic")},
  };
}

engine::AnalyticsParams FinishParams(const Level& level, std::int32_t levelCount,
                                     const std::string& result, std::int32_t time,
                                     std::int32_t progress) {
  // Built on the start's parameters, so both events describe a level under the same keys and a key
  // added there reaches both.
  engine::AnalyticsParams params = StartParams(level, levelCount);
  params.emplace_back("result", result);
  params.emplace_back("time", time);
  params.emplace_back("progress", progress);
  params.emplace_back("continue", std::int32_t{0});
  return params;
}

// The events carry a 32-bit count: a larger stored one (edited by hand) stops at the limit
// instead of wrapping to a negative count.
std::int32_t StoredLevelCount(const engine::KeyValueStore& store) {
  const std::int64_t stored = store.GetInt(kLevelsPlayedKey, 1);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int32_t RaiseLevelCount(engine::KeyValueStore& store) {
  const std::int32_t stored = StoredLevelCount(store);
  // An empty store reads as 1, so the first start stores and returns 2. At the 32-bit maximum the
  // count stays put, because adding one would overflow.
  const std::int32_t raised = stored == std::numeric_limits<std::int32_t>::max() ? stored : stored + 1;
  store.SetInt(kLevelsPlayedKey, raised);
  return raised;
}

void Send(engine::Analytics& analytics, const std::string& name, engine::AnalyticsParams params) {
  analytics.ReportEvent(name, std::move(params));
  analytics.FlushBuffer();
}

}  // namespace LevelEvents
