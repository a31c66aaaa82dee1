#pragma once
#include <string>

namespace engine {
class World;
}

// Every scene of the game, by build index and name: 0 "MainMenu", 1 the game scene.
// `gameDataDir` holds the tuning data files.
void RegisterScenes(engine::World& world, const std::string& gameDataDir);

// The name of the scene a --scene value starts in.
const char* SceneNameFor(const char* option);
