/*
 * The full count stays fixed while a negative offset tracks hand-outs, so a copy resumes where its
 * source stands.
 */
#include "game/session/mobs.h"

#include "game/enemies/mob.h"

Mobs::Mobs(::Mob::Mob* mob, std::int32_t count) : _mob(mob), _count(count) {}

::Mob::Mob* Mobs::GetMob() {
  if (CurrentCount() <= 0) return nullptr;
  --_currentCount;
  return _mob.Get();
}

Mobs Mobs::Copy() const {
  Mobs copy(_mob.Get(), _count);
  copy._currentCount = _currentCount;
  return copy;
}
