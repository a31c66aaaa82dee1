#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "game/session/mobs.h"

namespace engine {
class Random;
}
namespace Mob {
class Mob;
}
namespace Tower {
class Tower;
}

// One wave of a play: groups of mobs handed out one at a time, an optional boss in place of the
// last mob, and the count of deaths that tells when the wave is won.
class Wave {
 public:
  Wave() = default;
  Wave(const Wave&) = delete;
  Wave& operator=(const Wave&) = delete;

  // Takes over the groups (as copies), the boss, the speed and the OnNoMoreMobs subscribers.
  void Copy(const Wave& wave);

  // The template of the next mob to create, or null when nothing is to be created; groups are
  // drawn with `random` (the play's world's generator).
  ::Mob::Mob* GetNextMob(engine::Random& random);
  // Prepares a mob just created from this wave's template and counts its death.
  void InitMob(::Mob::Mob& mob, ::Tower::Tower& tower);

  float WaveMobsCount() const { return _waveMobsCount; }
  float WaveCompletionRatio() const { return _waveCompletionRatio; }
  // 1 once every group is exhausted; -inf or NaN before the first GetNextMob (IEEE division).
  float SpawnedMobsRatio() const;
  std::int32_t SpawnedMobs() const { return _spawnedMobs; }
  std::int32_t DeadMobs() const { return _deadMobs; }
  // A finished pass of the wave list deletes its waves: listeners hold it by a Ref.
  const engine::Life& LifeOf() const { return _life.Token(); }

  std::vector<Mobs> mobs;
  bool isBossWave = false;
  engine::Ref<::Mob::Mob> boss;
  float waveSpeed = 1.f;

  engine::Callback<> OnNoMoreMobs;
  engine::Callback<> OnMobDeath;

 private:
  std::int32_t GetStartMobsCount() const;
  std::size_t DrawGroup(engine::Random& random) const;
  void CountDeath();

  std::int32_t _deadMobs = 0;
  std::int32_t _spawnedMobs = 0;
  float _waveMobsCount = 0.f;
  float _waveCompletionRatio = 0.f;
  // Death handlers live on the mobs and are owned by this life: none runs once the wave is gone.
  engine::Lifetime _life;
};
