/*
 * Hands out a wave's mob templates one at a time from randomly drawn groups and counts the deaths
 * of the mobs made from them. The first GetNextMob call fixes the starting total, before groups
 * are erased as they run out, and both ratios divide by it.
 */
#include "game/session/wave.h"

#include "engine/services/random.h"
#include "game/enemies/mob.h"
#include "game/tower/tower.h"

// The counters are left alone, so the copy counts from zero only if this wave is fresh.
void Wave::Copy(const Wave& wave) {
  std::vector<Mobs> groups;
  groups.reserve(wave.mobs.size());
  for (const Mobs& group : wave.mobs) groups.push_back(group.Copy());
  mobs = std::move(groups);
  isBossWave = wave.isBossWave;
  boss = wave.boss;
  waveSpeed = wave.waveSpeed;
  OnNoMoreMobs.AssignHandlersFrom(wave.OnNoMoreMobs);
}

std::int32_t Wave::GetStartMobsCount() const {
  std::int32_t sum = 0;
  for (const Mobs& group : mobs) sum += group.StartCount();
  return sum;
}

std::size_t Wave::DrawGroup(engine::Random& random) const {
  return static_cast<std::size_t>(random.Range(0, static_cast<int>(mobs.size())));
}

::Mob::Mob* Wave::GetNextMob(engine::Random& random) {
  if (_spawnedMobs == 0) _waveMobsCount = static_cast<float>(GetStartMobsCount());
  if (mobs.empty()) return nullptr;
  ++_spawnedMobs;
  std::size_t index = DrawGroup(random);
  if (mobs[index].CurrentCount() == 0) {
    mobs.erase(mobs.begin() + static_cast<std::ptrdiff_t>(index));
    if (mobs.empty()) {
      // Nothing left to draw from: the wave ran dry on an exhausted group.
      OnNoMoreMobs.Raise();
      return isBossWave ? boss.Get() : nullptr;
    }
    index = DrawGroup(random);
  }
  ::Mob::Mob* taken = mobs[index].GetMob();
  if (mobs[index].CurrentCount() == 0) mobs.erase(mobs.begin() + static_cast<std::ptrdiff_t>(index));
  if (!mobs.empty()) return taken;
  OnNoMoreMobs.Raise();
  // The boss replaces the last mob instead of adding one: groups of 3 and 2 give four mobs, then
  // the boss.
  return isBossWave ? boss.Get() : taken;
}

void Wave::InitMob(::Mob::Mob& mob, ::Tower::Tower& tower) {
  mob.Init(tower);
  // The handler must know its own id to remove itself, but the id exists only once Add returns, so
  // both share this cell.
  auto subscription = std::make_shared<engine::CallbackId>(0);
  engine::Ref<::Mob::Mob> self(mob);
  *subscription = mob.OnDie.Add(
      [this, self, subscription] {
        if (self) self->OnDie.Remove(*subscription);
        CountDeath();
      },
      this);
}

void Wave::CountDeath() {
  ++_deadMobs;
  // The second death of five gives 0.4, set before listeners hear of it.
  _waveCompletionRatio = static_cast<float>(_deadMobs) / _waveMobsCount;
  OnMobDeath.Raise();
}

float Wave::SpawnedMobsRatio() const {
  std::int32_t remaining = 0;
  for (const Mobs& group : mobs) remaining += group.CurrentCount();
  return 1.f - static_cast<float>(remaining) / _waveMobsCount;
}
