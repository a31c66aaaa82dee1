/*
 * Builds the small widgets the menu's panels are put together from, each as a rectangle with an
 * image, and returns the component a caller needs to keep. The object names made here matter
 * beyond this code, because the menu report finds labels by them.
 */
#include "game/scenes/main_menu_widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/icons.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/ui_parts.h"

namespace Scenes {

using SkillType = SaveSystem::PlayerData::SkillType;

// A white tint leaves the picture's own colours unchanged.
SkillsShop::Sprite SkillSprite(const std::string& icon) { return {IconSprite(icon), engine::Vec4(1.f), ""}; }

SkillsShop::Sprite EmptySlotSprite() { return {"panel", Rgb(0.2f, 0.23f, 0.32f), ""}; }

engine::Button& AddMenuButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              engine::Vec2 position, engine::Vec2 size, engine::Vec4 color) {
  engine::GameObject& o = AddRect(parent, name, position, size);
  auto& image = o.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetSprite("panel");
  auto& button = o.AddComponent<engine::Button>();
  // Text is half the button's height, capped at 54: a height of 150 would give 75 and gets 54,
  // while 60 gives 30.
  AddLabel(o, "Label", label, {0.f, 0.f}, size, std::min(54.f, size.y * 0.5f));
  return button;
}

engine::Text& AddCoinPrice(engine::GameObject& parent, const std::string& name, engine::Vec2 position) {
  // "Cost" makes an object "CostPrice" holding a label "Cost", the path the report walks.
  engine::GameObject& price = AddRect(parent, name + "Price", position, {230.f, 60.f});
  auto& coin = AddRect(price, "Coin", {-80.f, 0.f}, {44.f, 44.f}).AddComponent<engine::Image>();
  coin.SetSprite("coin circle");
  coin.SetShape(engine::PictureShape::Ellipse);
  coin.SetColor(Rgb(1.f, 0.8f, 0.18f));
  // The coin takes no presses, so it does not block a button it lies on.
  coin.SetRaycastTarget(false);
  engine::Text& amount = AddLabel(price, name, "", {25.f, 0.f}, {160.f, 60.f}, 44.f);
  amount.SetAlignment(engine::TextAlignment::Left);
  return amount;
}

engine::Image& AddSkillIcon(engine::GameObject& parent, const std::string& icon, engine::Vec2 position, float size) {
  return AddIcon(parent, icon, position, size);
}

}  // namespace Scenes
