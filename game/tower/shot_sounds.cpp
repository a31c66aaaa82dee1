/*
 * Plays the bow sound when an arrow's component is enabled, and the critical sound when a damage
 * number announces a critical hit.
 */
#include "game/tower/shot_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/tower/damage_text.h"
#include "game/common/sound_names.h"

namespace Tower {

void ArrowReleaseSound::OnEnable() {
  engine::Audio::PlayIn(GetWorld(), Sounds::kBowRelease);
}

void CriticalHitSound::OnEnable() {
  if (DamageText* text = GetComponent<DamageText>()) text->OnShown.Add([this] { OnShown(); }, this);
}

void CriticalHitSound::OnDisable() {
  if (DamageText* text = GetComponent<DamageText>()) text->OnShown.RemoveOwner(this);
}

void CriticalHitSound::OnShown() {
  const DamageText* text = GetComponent<DamageText>();
  // Relies on SetDamage storing the critical flag before it raises OnShown.
  if (text && text->IsCritical()) engine::Audio::PlayIn(GetWorld(), Sounds::kCriticalHit);
}

}  // namespace Tower
