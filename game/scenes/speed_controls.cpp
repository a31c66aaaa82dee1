/*
 * Places two speed buttons and a label on the HUD, ties the buttons to the plus and minus keys,
 * and returns the controller that works with them. The widgets come first because the controller
 * is configured with their addresses.
 */
#include "game/scenes/speed_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/game_speed_controller.h"

namespace Scenes {

using namespace ScreenLayout;

GameSpeedController& BuildSpeedControls(engine::GameObject& hud) {
  const engine::Vec4 color = Rgb(0.2f, 0.32f, 0.55f, 0.9f);
  constexpr float kSide = 100.f;
  engine::Button& down = AddButton(hud, "SpeedDownButton", "-", {265.f, kControlRowY}, {kSide, kSide}, color, 72.f);
  down.GetComponent<engine::Image>()->SetSprite("panel");
  // The three boxes meet edge to edge, at 215 to 315, 315 to 421 and 421 to 521, so a change of
  // one width means moving its neighbours.
  engine::Text& label = AddLabel(hud, "SpeedLabel", "x1.0", {368.f, kControlRowY}, {106.f, kSide}, 44.f);
  engine::Button& up = AddButton(hud, "SpeedUpButton", "+", {471.f, kControlRowY}, {kSide, kSide}, color, 72.f);
  up.GetComponent<engine::Image>()->SetSprite("panel");
  up.GetGameObject().AddComponent<engine::KeyShortcut>(std::initializer_list<engine::Key>{engine::Key::Plus});
  down.GetGameObject().AddComponent<engine::KeyShortcut>(std::initializer_list<engine::Key>{engine::Key::Minus});
  auto& controller = hud.GetScene().CreateObject("GameSpeedController", &hud.GetTransform()).AddComponent<GameSpeedController>();
  // From the x1.0 the label starts with, two steps of 0.5 reach the maximum of 2.
  controller.Configure({.speedUpButton = &up, .speedDownButton = &down, .speedText = &label, .speedStep = 0.5f, .maxSpeed = 2.f});
  return controller;
}

}  // namespace Scenes
