#include "game/scenes/skill_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/holding_bonus_giver.h"
#include "game/abilities/skill_button.h"
#include "game/abilities/tower_skills.h"
#include "game/scenes/icons.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/shop_tab.h"
#include "game/scenes/sphere_ring.h"
#include "game/scenes/ui_parts.h"
#include "game/tower/tower.h"
#include "game/ui/skill_keys.h"

namespace Scenes {

namespace {

using engine::GameObject;
using SkillType = SaveSystem::PlayerData::SkillType;

constexpr float kRowY = -400.f;
constexpr float kButtonSize = 200.f;
constexpr float kSpacing = 48.f;
// On a narrow phone the buttons stand further apart, for titles in readable letters; a title's
// box may reach under its neighbour's, whose title is short enough to leave it room.
constexpr float kNarrowButtonSize = 190.f;
constexpr float kNarrowSpacing = 70.f;
constexpr float kNarrowTitleWidth = 290.f;
constexpr float kNarrowTitleY = -kNarrowButtonSize * 0.5f - 30.f;
// Neighbouring titles take turns on two lines: two long ones side by side ("Regeneration",
// "Luckiness") would read as one on a single line.
constexpr float kNarrowLineStep = ScreenLayout::kNarrowSkillBarRaise;

engine::Image& AddPicture(GameObject& parent, const std::string& name, float size, engine::Vec4 color,
                          const std::string& sprite) {
  auto& image = AddRect(parent, name, {0.f, 0.f}, {size, size}).AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// Widgets named after the row's id: "SkillButton RapidFire".
SkillButton& AddSkillButton(GameObject& row, SkillType type, const SaveSystem::SkillDefinition& look,
                            ::Tower::Tower& tower, NarrowLayout& narrow) {
  GameObject& o = AddRect(row, "SkillButton " + look.id, {0.f, 0.f}, {kButtonSize, kButtonSize});
  auto& back = o.AddComponent<engine::Image>();
  back.SetSprite("panel");
  back.SetColor(Rgb(0.08f, 0.1f, 0.16f, 0.8f));
  o.AddComponent<engine::Button>();
  o.AddComponent<engine::KeyShortcut>();
  engine::Image& icon = AddIcon(o, look.id, {0.f, 0.f}, kButtonSize * 0.8f);
  icon.GetGameObject().SetName("Icon");
  // A radial fill is square: inset, its corners stay inside the button's rounded ones.
  engine::Image& overlay = AddPicture(o, "RadialRecharge", kButtonSize * 0.88f, Rgb(0.f, 0.f, 0.f, 0.6f), "");
  overlay.SetFillMethod(engine::Image::FillMethod::Radial360);
  // The title stands on the field's ground, white on snow too: outlined.
  engine::Text& title = AddLabel(o, "Title", look.title, {0.f, -kButtonSize * 0.5f - 30.f}, {kButtonSize + kSpacing, 50.f}, 34.f);
  title.SetOutlined(true);
  constexpr float n = kNarrowButtonSize;
  narrow.Place(o, {0.f, 0.f}, {n, n});
  narrow.Place(icon.GetGameObject(), {0.f, 0.f}, {n * 0.8f, n * 0.8f});
  narrow.Place(overlay.GetGameObject(), {0.f, 0.f}, {n * 0.88f, n * 0.88f});
  const bool lowerLine = static_cast<int>(type) % 2 == 1;
  narrow.Place(title.GetGameObject(), {0.f, kNarrowTitleY - (lowerLine ? kNarrowLineStep : 0.f)},
               {kNarrowTitleWidth, 56.f});
  narrow.Letters(title, kNarrowLetters);
  auto& button = o.AddComponent<SkillButton>();
  button.Configure({type, &overlay, &tower});
  return button;
}

::Tower::TowerSkills::Setup BuildSkillBar(engine::Scene& scene, ::Tower::Tower& tower,
                                          const SaveSystem::SkillCatalogue& skills) {
  GameObject& canvas = AddCanvas(scene, "SkillBar", 1);
  // The row fits its visible buttons and stays centred, so unequipped skills leave no gaps.
  // Kept at its height above the bottom edge, with the shop below it, on any screen.
  const float rowY = kRowY + ScreenLayout::kCanvasHeight * 0.5f;
  // On a narrow phone the titles stand on a dark strip, drawn before the row: letters that
  // small are too thin to read on pale ground by their rim alone.
  GameObject& strip = AddRect(canvas, "SkillTitleStrip", {0.f, rowY + kNarrowTitleY}, {0.f, 0.f});
  strip.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  auto& stripImage = strip.AddComponent<engine::Image>();
  stripImage.SetSprite("panel");
  stripImage.SetColor(Rgb(0.08f, 0.1f, 0.16f));
  stripImage.SetRaycastTarget(false);
  GameObject& row = AddRect(canvas, "SkillRow", {0.f, rowY}, {kButtonSize, kButtonSize});
  row.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(kSpacing);
  layout.SetFitContent(true);
  layout.SetAlign(engine::LayoutAlign::Center);
  row.AddComponent<SkillKeys>();
  auto& narrow = row.AddComponent<NarrowLayout>();
  narrow.Place(row, {0.f, rowY + kNarrowLineStep}, {kNarrowButtonSize, kNarrowButtonSize});
  narrow.Row(layout, kNarrowSpacing);
  narrow.Place(strip, {0.f, rowY + kNarrowTitleY + kNarrowLineStep * 0.5f}, {0.f, 0.f});
  narrow.Band(strip, *row.GetComponent<engine::RectTransform>(), 40.f, 56.f + kNarrowLineStep);
  ::Tower::TowerSkills::Setup setup;
  for (SkillType type : SaveSystem::PlayerData::SkillTypes(skills))
    setup.buttons.push_back(&AddSkillButton(row, type, skills.Rows()[static_cast<std::size_t>(type)], tower, narrow));
  return setup;
}

}  // namespace

void BuildTowerAbilities(engine::Scene& scene, ::Tower::Tower& tower, const TowerData& look,
                         const SaveSystem::SkillCatalogue& kinds, const AbilityTemplates& templates) {
  auto* skills = tower.GetComponent<::Tower::TowerSkills>();
  skills->Configure(BuildSkillBar(scene, tower, kinds));
  BuildSkillEffects(tower.GetGameObject(), *skills, look, kinds);
  BuildSphereRing(tower.GetGameObject(), look, templates);
  scene.CreateObject("HoldingBonusGiver").AddComponent<HoldingBonusGiver>();
}

}  // namespace Scenes
