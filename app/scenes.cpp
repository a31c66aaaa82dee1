#include "app/scenes.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/json.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/scene_registry.h"

void RegisterScenes(engine::World& world, const std::string& gameDataDir) {
  // A data file that cannot be used stops the start-up; the message names the file and field.
  const auto data = Scenes::RequireGameSceneData(gameDataDir + "/game_scene.json");
  Scenes::RegisterGameScenes(world.Scenes(), data, Scenes::RequireMainMenuData(gameDataDir + "/main_menu.json"));
  Scenes::LoadIcons(world, gameDataDir + "/icons.json", *data->kinds);
}

const char* SceneNameFor(const char* option) {
  return std::string(option) == "game" ? "Game" : "MainMenu";
}
