/*
 * Checks the scene data once at registration, so missing data fails at startup and not at the
 * first load. The builders then capture shared pointers, which keep the data alive for every later
 * load of either scene.
 */
#include "game/scenes/scene_registry.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"

namespace Scenes {

void RegisterGameScenes(engine::SceneManager& scenes, std::shared_ptr<const GameSceneData> data,
                        std::shared_ptr<const MainMenuData> menu) {
  if (!data || !data->kinds) throw std::logic_error("RegisterGameScenes: game scene data without its kinds (LoadGameSceneData reads them)");
  if (!menu) menu = std::make_shared<const MainMenuData>();
  // The menu's builder needs only the kinds, so it captures this pointer and not the game scene's
  // data.
  std::shared_ptr<const SaveSystem::Kinds> kinds = data->kinds;
  scenes.Register(kMainMenuIndex, kMainMenuName,
                  [menu, kinds](engine::Scene& scene) { BuildMainMenuScene(scene, *menu, kinds); });
  scenes.Register(kGameSceneIndex, "Game", [data](engine::Scene& scene) { BuildGameScene(scene, *data); });
}

}  // namespace Scenes
