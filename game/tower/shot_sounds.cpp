#include "game/tower/shot_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/tower/damage_text.h"
#include "game/tower/sound_names.h"

namespace Tower {

void ArrowReleaseSound::OnEnable() {
  if (GetWorld().Has<engine::Audio>()) GetWorld().Get<engine::Audio>().Play(Sounds::kBowRelease);
}

// SetDamage comes right after the number is made, so by its start it knows the hit.
void CriticalHitSound::Start() {
  const DamageText* text = GetComponent<DamageText>();
  if (text && text->IsCritical() && GetWorld().Has<engine::Audio>())
    GetWorld().Get<engine::Audio>().Play(Sounds::kCriticalHit);
}

}  // namespace Tower
