#pragma once
#include <memory>

namespace engine {
class SceneManager;
}

namespace Scenes {

struct GameSceneData;
struct MainMenuData;

// Registers the main menu and the game scene; each builds from its data at each load. Without
// menu data the main menu uses the defaults of MainMenuData.
void RegisterGameScenes(engine::SceneManager& scenes, std::shared_ptr<const GameSceneData> data,
                        std::shared_ptr<const MainMenuData> menu = nullptr);

}  // namespace Scenes
