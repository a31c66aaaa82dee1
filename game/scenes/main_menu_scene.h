#pragma once
// The main menu (build index 0, "MainMenu"): the play screen with its start button, the tab bar
// (play, store, skills), the sliding store and skills shop, the settings popup, the coins and
// the first-time guide's fingers.
#include "game/common/scene_ids.h"

#include <memory>

namespace engine {
class Scene;
}
namespace SaveSystem {
struct Kinds;
}

namespace Scenes {

struct MainMenuData;

void BuildMainMenuScene(engine::Scene& scene, const MainMenuData& data, std::shared_ptr<const SaveSystem::Kinds> kinds);

}  // namespace Scenes
