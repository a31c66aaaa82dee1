#include "game/scenes/shop_guide.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/session_tutorial.h"

namespace Scenes {

// The finger rides on the button, above it, drawn with it over the shop's panel; presses pass
// through it to what lies beneath.
void BuildShopGuide(engine::Button& shopButton) {
  engine::GameObject& button = shopButton.GetGameObject();
  engine::GameObject& finger = AddRect(button, "ShopFinger", {0.f, 150.f}, {150.f, 150.f});
  auto& disc = finger.AddComponent<engine::Image>();
  disc.SetColor(Rgb(1.f, 0.85f, 0.25f, 0.95f));
  disc.SetSprite("round");
  disc.SetShape(engine::PictureShape::Ellipse);
  disc.SetRaycastTarget(false);
  engine::Text& hand = AddLabel(finger, "Hand", "\u261F", {0.f, -6.f}, {150.f, 150.f}, 110.f);
  hand.SetColor(Rgb(0.15f, 0.12f, 0.1f));
  finger.SetActive(false);
  button.GetScene().CreateObject("SessionTutorial").AddComponent<SessionTutorial>().Configure(
      {.storeFinger = &finger, .storeButton = &shopButton});
}

}  // namespace Scenes
