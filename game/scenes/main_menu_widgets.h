#pragma once
// Widgets the main-menu screens share: sized buttons, prices with a coin, skill icons.
#include <string>

#include "engine/math/math.h"
#include "game/progression/player_data.h"
#include "game/shops/skill_slot.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scenes {

inline const engine::Vec4 kBuyColor{0.14f, 0.48f, 0.24f, 1.f};
inline const engine::Vec4 kEquipColor{0.25f, 0.45f, 0.85f, 1.f};
inline const engine::Vec4 kTabColor{0.22f, 0.27f, 0.4f, 1.f};

SkillsShop::Sprite SkillSprite(const std::string& icon);
SkillsShop::Sprite EmptySlotSprite();

// A button of `size` with a centred label named "Label".
engine::Button& AddMenuButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              engine::Vec2 position, engine::Vec2 size, engine::Vec4 color);
// A price: a coin and the amount beside it; returns the amount's label.
engine::Text& AddCoinPrice(engine::GameObject& parent, const std::string& name, engine::Vec2 position);
engine::Image& AddSkillIcon(engine::GameObject& parent, const std::string& icon, engine::Vec2 position,
                            float size);

}  // namespace Scenes
