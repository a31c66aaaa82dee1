#pragma once
// The main menu (build index 0, "MainMenu"): its composition root and a start button that
// loads the game scene.
namespace engine {
class Scene;
}

namespace Scenes {

inline constexpr int kMainMenuIndex = 0;
inline constexpr const char* kMainMenuName = "MainMenu";

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace Scenes
