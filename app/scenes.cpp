#include "app/scenes.h"

#include <string>

#include "engine/core/engine.h"

void RegisterScenes(engine::World& world) {
  // Placeholders until the game's scene builders exist.
  world.Scenes().Register(0, "MainMenu", [](engine::Scene&) {});
  world.Scenes().Register(1, "Game", [](engine::Scene&) {});
}

const char* SceneNameFor(const char* option) {
  return std::string(option) == "game" ? "Game" : "MainMenu";
}
