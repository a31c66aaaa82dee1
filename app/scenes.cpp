#include "app/scenes.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/json.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"

void RegisterScenes(engine::World& world) {
  Scenes::GameSceneDataResult loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  // A data file that cannot be used stops the start-up; the message names the file and field.
  if (!loaded.data) throw engine::JsonError(loaded.error);
  Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(std::move(*loaded.data)));
}

const char* SceneNameFor(const char* option) {
  return std::string(option) == "game" ? "Game" : "MainMenu";
}
