#pragma once
// The game scene (build index 1): camera, biomes, the tower with its archer, the session with
// its waves, the templates it spawns from, the game-over screen and the composition root.
#include "game/common/scene_ids.h"

namespace engine {
class Layers;
class Scene;
class World;
}  // namespace engine

namespace Scenes {

struct GameSceneData;

void BuildGameScene(engine::Scene& scene, const GameSceneData& data);

// The collision layers the game names: "Mobs" (layer 1) and "Ground" (layer 2). The game
// scene's build adds them to its world first; a world that builds parts of it alone calls this.
engine::Layers& RegisterLayers(engine::World& world);

}  // namespace Scenes
