#pragma once
// The pause button at the left of the control row, the pause popup with the display settings,
// resume and main-menu buttons, and the leave confirmation with the play's statistics.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameSpeedController;

namespace Scenes {

void BuildPauseMenu(engine::Scene& scene, engine::GameObject& hud, GameSpeedController& speed);

}  // namespace Scenes
