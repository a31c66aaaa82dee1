/*
 * Plays a mob's hit and death cues from its callbacks. A killing blow raises OnDie without
 * OnTakeDamage, so it sounds as a kill alone.
 */
#include "game/enemies/mob_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/enemies/mob.h"
#include "game/common/sound_names.h"

namespace Mob {

void MobSounds::Awake() { _mob = GetComponent<Mob>(); }

void MobSounds::OnEnable() {
  Mob* mob = _mob.Get();
  if (!mob) return;
  mob->OnTakeDamage.Add([this] { Play(Sounds::kHit); }, this);
  mob->OnDie.Add([this] { Play(Sounds::kKill); }, this);
  // Tied to enabling, so a boss disabled and enabled again is announced again.
  if (_boss) Play(Sounds::kBossArrives);
}

void MobSounds::OnDisable() {
  if (Mob* mob = _mob.Get()) {
    mob->OnTakeDamage.RemoveOwner(this);
    mob->OnDie.RemoveOwner(this);
  }
}

void MobSounds::Play(const char* name) const {
  engine::Audio::PlayIn(GetWorld(), name);
}

}  // namespace Mob
