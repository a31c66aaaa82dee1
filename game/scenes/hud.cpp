/*
 * Builds the HUD from plates, labels and bars under one root hung from the canvas's top edge.
 * BuildHud anchors the root, then adds the currencies, the tower's bars and the plate behind the
 * control row. The numbers start empty, and the indicator components are given the labels to fill.
 * The coin icon is handed back up through AddCounter and AddCurrencies, because the caller needs
 * its rect.
 */
#include "game/scenes/hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/ui_parts.h"
#include "game/tower/tower.h"
#include "game/ui/coins_indicator.h"
#include "game/ui/health_indicator.h"
#include "game/ui/ingots_indicator.h"
#include "game/ui/mana_indicator.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

using namespace ScreenLayout;

constexpr float kFontSize = 80.f;
const Vec4 kPanel = Rgb(0.08f, 0.1f, 0.16f, 0.72f);

// Pictures take no raycasts, so a press goes through them to whatever lies behind. The image is
// returned so that a caller can hang more parts on its object, as AddCounter does with the plate.
engine::Image& AddPicture(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Vec4 color,
                          const std::string& sprite, engine::PictureShape shape = engine::PictureShape::Panel) {
  auto& image = AddRect(parent, name, position, size).AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetSprite(sprite);
  image.SetShape(shape);
  image.SetRaycastTarget(false);
  return image;
}

// References to parts that belong to their game objects; use them only while those objects exist.
struct Counter {
  engine::Text& value;
  engine::Image& icon;
};

// A dark rounded plate with an icon on its left and a left-aligned number beside it.
Counter AddCounter(GameObject& hud, const std::string& name, float x, Vec4 iconColor, const std::string& icon,
                   engine::PictureShape iconShape) {
  GameObject& plate = AddPicture(hud, name, {x, kCurrencyRowY}, {470.f, 120.f}, kPanel, "panel").GetGameObject();
  // Measured from the plate's centre: the icon covers -212 to -128 and the label below starts at
  // -125, so a left-aligned number begins right beside the icon and does not run under it.
  engine::Image& picture = AddPicture(plate, "Icon", {-170.f, 0.f}, {84.f, 84.f}, iconColor, icon, iconShape);
  AddPicture(plate, "Shine", {-182.f, 14.f}, {26.f, 26.f}, Rgb(1.f, 1.f, 1.f, 0.45f), "round", engine::PictureShape::Ellipse);
  engine::Text& label = AddLabel(plate, "Value", "", {50.f, 0.f}, {350.f, 110.f}, kFontSize);
  label.SetAlignment(engine::TextAlignment::Left);
  return {label, picture};
}

// A read-only bar: the slider shows a value, the pointer cannot move it.
GameObject& AddBar(GameObject& hud, const std::string& name, float y, Vec2 size, Vec4 color) {
  GameObject& bar = AddRect(hud, name, {0.f, y}, size);
  bar.AddComponent<engine::Image>().SetColor(color);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  // The bar starts full, and setting it raises no change event.
  slider.SetValueWithoutNotify(1.f);
  return bar;
}

// Returns the coin icon.
engine::Image& AddCurrencies(GameObject& hud) {
  // Plates 470 wide centred at -255 and 255 leave a gap of 40 between them and span 980 together,
  // the width of the bars below.
  const Counter coins = AddCounter(hud, "CoinsPlate", -255.f, Rgb(1.f, 0.8f, 0.18f), "coin circle", engine::PictureShape::Ellipse);
  hud.GetScene().CreateObject("CoinsIndicator", &hud.GetTransform()).AddComponent<CoinsIndicator>().Configure({.text = &coins.value});
  const Counter ingots = AddCounter(hud, "IngotsPlate", 255.f, Rgb(0.72f, 0.76f, 0.84f), "ingot", engine::PictureShape::Panel);
  hud.GetScene().CreateObject("IngotsIndicator", &hud.GetTransform()).AddComponent<IngotsIndicator>().Configure({.text = &ingots.value});
  return coins.icon;
}

void AddTowerBars(GameObject& hud) {
  GameObject& health = AddBar(hud, "HealthBar", kHealthBarY, {980.f, 76.f}, Rgb(0.86f, 0.2f, 0.22f));
  engine::Text& label = AddLabel(health, "Value", "", {0.f, 0.f}, {980.f, 76.f}, 60.f);
  health.AddComponent<HealthIndicator>().Configure({.text = &label});
  GameObject& mana = AddBar(hud, "ManaBar", kManaBarY, {980.f, 34.f}, Rgb(0.25f, 0.55f, 1.f));
  // Mana shows no number, so its indicator is given no text; like the health one it sits on the
  // bar's own object, beside the slider.
  mana.AddComponent<ManaIndicator>();
}

// Under the wave label and the speed, so they read on pale ground too.
void AddControlRowPlate(GameObject& hud) {
  // Leaves 10 units free at each side of the canvas and reaches 5 above and below the row.
  AddPicture(hud, "ControlRowPlate", {0.f, kControlRowY}, {kCanvasWidth - 20.f, kControlRowHeight + 10.f}, kPanel, "panel");
}

}  // namespace

// The HUD hangs from the top edge: a taller phone puts its extra height into the play area.
Hud BuildHud(engine::Scene& scene) {
  GameObject& canvas = AddCanvas(scene, "Hud", 0);
  GameObject& hud = AddRect(canvas, "TopHud", {0.f, 0.f}, {kCanvasWidth, kCanvasHeight});
  auto* rect = hud.GetComponent<engine::RectTransform>();
  // Both anchors and the pivot are the top middle, so the root keeps its size and its top edge
  // stays on the canvas's top. On a canvas 200 units taller all 200 appear below it.
  rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  rect->SetPivot({0.5f, 1.f});
  engine::Image& coinsIcon = AddCurrencies(hud);
  AddTowerBars(hud);
  AddControlRowPlate(hud);
  return {canvas.GetComponent<engine::Canvas>(), &hud, coinsIcon.GetComponent<engine::RectTransform>()};
}

}  // namespace Scenes
