#include "game/ui/skill_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/key_shortcut.h"

// Unequipped skills leave the row, so the numbering follows what is shown each frame.
void SkillKeys::Update() {
  int digit = 1;
  for (engine::Transform* child : GetTransform().Children()) {
    engine::KeyShortcut* shortcut = child->GetGameObject().GetComponent<engine::KeyShortcut>();
    if (!shortcut) continue;
    if (!child->GetGameObject().ActiveSelf() || digit > 4) {
      if (!shortcut->Keys().empty()) shortcut->SetKeys({});
      continue;
    }
    const engine::Key key = engine::DigitKey(digit++);
    if (shortcut->Keys().size() != 1 || shortcut->Keys().front() != key) shortcut->SetKeys({key});
  }
}
