#include "game/scenes/main_menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_load_button.h"
#include "game/scenes/ui_parts.h"
#include "game/startup/main_menu_installer.h"

namespace Scenes {

void BuildMainMenuScene(engine::Scene& scene) {
  scene.CreateObject("MainMenuInstaller").AddComponent<Installer::MainMenuInstaller>();
  engine::GameObject& canvas = AddCanvas(scene, "MainMenu", 0);
  engine::GameObject& backdrop = AddRect(canvas, "Backdrop", {0.f, 0.f}, {0.f, 0.f});
  backdrop.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  backdrop.AddComponent<engine::Image>().SetColor({0.16f, 0.3f, 0.22f, 1.f});
  AddLabel(canvas, "Title", "Spirehold", {0.f, 500.f}, {900.f, 220.f}, 130.f);
  engine::Button& start = AddButton(canvas, "StartButton", "Start", {0.f, -200.f}, {0.85f, 0.6f, 0.2f, 1.f});
  start.GetGameObject().AddComponent<SceneLoadButton>(kGameSceneIndex);
}

}  // namespace Scenes
