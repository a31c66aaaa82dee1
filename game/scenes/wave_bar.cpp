/*
 * Stacks the wave's label over a slider bar and hands the label to the WaveIndicator, which sits
 * on the bar's own object beside the Slider.
 */
#include "game/scenes/wave_bar.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/ui_parts.h"
#include "game/session/session.h"
#include "game/ui/wave_indicator.h"

namespace Scenes {

using namespace ScreenLayout;

void BuildWaveBar(engine::GameObject& hud) {
  // Between the pause button on the left and the speed controls on the right.
  constexpr float kX = -90.f;
  constexpr float kWidth = 520.f;
  // Around the row's centre the label spans -11 to 55 and the bar -49 to -19, which leaves 8 units
  // between them.
  engine::Text& label = AddLabel(hud, "WaveLabel", "WAVE 1", {kX, kControlRowY + 22.f}, {kWidth, 66.f}, 58.f);
  engine::GameObject& bar = AddRect(hud, "WaveBar", {kX, kControlRowY - 34.f}, {kWidth, 30.f});
  bar.AddComponent<engine::Image>().SetColor(Rgb(1.f, 0.78f, 0.25f));
  auto& slider = bar.AddComponent<engine::Slider>();
  // Display only: the player cannot drag it.
  slider.SetInteractable(false);
  slider.SetValueWithoutNotify(0.f);
  bar.AddComponent<WaveIndicator>().Configure({.text = &label});
}

}  // namespace Scenes
