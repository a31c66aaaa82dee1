#include "game/tower/shot_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/tower/damage_text.h"
#include "game/tower/sound_names.h"

namespace Tower {

void ArrowReleaseSound::OnEnable() {
  engine::Audio::PlayIn(GetWorld(), Sounds::kBowRelease);
}

// SetDamage comes right after the number is made, so by its start it knows the hit.
void CriticalHitSound::Start() {
  const DamageText* text = GetComponent<DamageText>();
  if (text && text->IsCritical()) engine::Audio::PlayIn(GetWorld(), Sounds::kCriticalHit);
}

}  // namespace Tower
