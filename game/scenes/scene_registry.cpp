#include "game/scenes/scene_registry.h"

#include "engine/core/world.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"

namespace Scenes {

void RegisterGameScenes(engine::SceneManager& scenes, std::shared_ptr<const GameSceneData> data,
                        std::shared_ptr<const MainMenuData> menu) {
  if (!menu) menu = std::make_shared<const MainMenuData>();
  scenes.Register(kMainMenuIndex, kMainMenuName, [menu](engine::Scene& scene) { BuildMainMenuScene(scene, *menu); });
  scenes.Register(kGameSceneIndex, "Game", [data](engine::Scene& scene) { BuildGameScene(scene, *data); });
}

}  // namespace Scenes
