#pragma once
// The names of the game's sounds in sounds.json: the one list the cue components and the
// data check share. Each skill's sound is named by its row in skills.json.
#include <array>

namespace Sounds {

inline constexpr const char* kBowRelease = "bowRelease";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kCriticalHit = "criticalHit";
inline constexpr const char* kKill = "kill";
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kIngots = "ingots";
inline constexpr const char* kPurchase = "purchase";
inline constexpr const char* kRefused = "refused";
inline constexpr const char* kTowerStruck = "towerStruck";
inline constexpr const char* kLowHealth = "lowHealth";
inline constexpr const char* kWaveStart = "waveStart";
inline constexpr const char* kBossArrives = "bossArrives";
inline constexpr const char* kGameOver = "gameOver";
inline constexpr const char* kPress = "press";

inline constexpr std::array kAll = {kBowRelease, kHit,       kCriticalHit, kKill,      kCoins,
                                    kIngots,     kPurchase,  kRefused,     kTowerStruck,
                                    kLowHealth,  kWaveStart, kBossArrives, kGameOver,   kPress};

}  // namespace Sounds
