#pragma once
#include <cstdint>

#include "engine/core/ref.h"

namespace Mob {
class Mob;
}

// One group of identical mobs inside a wave: a template and how many of it to hand out.
class Mobs {
 public:
  Mobs() = default;
  Mobs(::Mob::Mob* mob, std::int32_t count);

  ::Mob::Mob* Mob() const { return _mob.Get(); }
  std::int32_t StartCount() const { return _count; }
  // Still to hand out.
  std::int32_t CurrentCount() const { return _count + _currentCount; }

  // The template, counting one mob handed out; null once the group is exhausted.
  ::Mob::Mob* GetMob();
  Mobs Copy() const;

 private:
  engine::Ref<::Mob::Mob> _mob;
  std::int32_t _count = 0;
  // Minus the number handed out.
  std::int32_t _currentCount = 0;
};
