#pragma once
// The game scene (build index 1): camera, biomes, the tower with its archer, the session with
// its waves, the templates it spawns from, the game-over screen and the composition root.
#include "game/common/scene_ids.h"

namespace engine {
class Scene;
}

namespace Scenes {

struct GameSceneData;

void BuildGameScene(engine::Scene& scene, const GameSceneData& data);

}  // namespace Scenes
