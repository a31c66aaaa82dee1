#include "game/enemies/mob_hit_flash.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemies/mob.h"

namespace Mob {

void MobHitFlash::Awake() { _mob = GetComponent<Mob>(); }

void MobHitFlash::OnEnable() {
  if (Mob* mob = _mob.Get()) mob->OnTakeDamage.Add([this] { _flash.Start(); }, this);
}

void MobHitFlash::OnDisable() {
  if (Mob* mob = _mob.Get()) mob->OnTakeDamage.RemoveOwner(this);
  // A mob hidden mid-flash (an explosive one at its blast) keeps its own colours.
  if (_flash.IsFlashing()) _flash.Advance(1e9f);
}

void MobHitFlash::Update() {
  if (_flash.IsFlashing()) _flash.Advance(GetWorld().GetTime().DeltaTime());
}

}  // namespace Mob
