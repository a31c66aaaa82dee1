/*
 * Puts a sprite's name, tint and caption on a slot's image and text, skipping a missing target;
 * clearing takes the same path with the sprite stored by Configure.
 */
#include "game/shops/skill_slot.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace SkillsShop {

void SkillSlot::Configure(const Setup& setup) {
  _icon = setup.icon;
  _caption = setup.caption;
  _clearSprite = setup.clearSprite;
}

void SkillSlot::SetSkill(const Sprite& sprite) {
  if (engine::Image* icon = _icon.Get()) {
    icon->SetSprite(sprite.name);
    icon->SetColor(sprite.color);
  }
  if (engine::Text* caption = _caption.Get()) caption->SetText(sprite.caption);
}

}  // namespace SkillsShop
