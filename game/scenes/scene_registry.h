#pragma once
#include <memory>

namespace engine {
class SceneManager;
}

namespace Scenes {

struct GameSceneData;

// Registers the main menu and the game scene; the game scene builds from `data` at each load.
void RegisterGameScenes(engine::SceneManager& scenes, std::shared_ptr<const GameSceneData> data);

}  // namespace Scenes
