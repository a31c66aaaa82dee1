/*
 * Builds the game-over canvas with its shade, texts and buttons, and returns pointers to the parts
 * the caller has to fill or connect. The buttons do nothing until the caller attaches its
 * handlers, and the stats text starts empty. The scene's objects own the parts, so the pointers
 * must not be used after the canvas is destroyed.
 */
#include "game/scenes/game_over_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/fade_in.h"
#include "game/ui/save_failure_notice.h"

namespace Scenes {

GameOverScreen BuildGameOverScreen(engine::Scene& scene) {
  GameOverScreen screen;
  engine::GameObject& root = AddCanvas(scene, "GameOver", 10);
  engine::GameObject& shade = AddRect(root, "Shade", {0.f, 0.f}, {0.f, 0.f});
  // Anchored to opposite corners with a size of zero, the shade stretches with the canvas, also on
  // a taller screen.
  shade.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  shade.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.8f});
  shade.AddComponent<FadeIn>();
  // Below the HUD's control row, which stays under the shade.
  AddLabel(root, "Title", "Game Over", {0.f, 430.f}, {900.f, 160.f}, 110.f);
  screen.stats = &AddLabel(root, "Stats", "", {0.f, 110.f}, {900.f, 440.f}, 42.f);
  screen.stats->SetRichText(true);
  // Starts empty; the SaveFailureNotice added to the root below is given this label to write to.
  screen.saveError = &AddLabel(root, "SaveError", "", {0.f, -170.f}, {960.f, 100.f}, 32.f);
  screen.saveError->SetColor({1.f, 0.35f, 0.3f, 1.f});
  // Shown after the end of the play has saved: a failed save loses the play's coins.
  root.AddComponent<SaveFailureNotice>().Configure(
      {.label = screen.saveError, .leadIn = "The coins of this play could NOT be saved:"});
  screen.restartButton = &AddButton(root, "RestartButton", "Restart", {0.f, -300.f}, {0.16f, 0.5f, 0.22f, 1.f});
  screen.mainMenuButton = &AddButton(root, "MainMenuButton", "Main Menu", {0.f, -500.f}, {0.3f, 0.4f, 0.7f, 1.f});
  // Switched off last, once the parts are in place; the caller shows the screen through the root.
  root.SetActive(false);
  screen.root = &root;
  return screen;
}

}  // namespace Scenes
