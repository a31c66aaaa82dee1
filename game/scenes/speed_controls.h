#pragma once
// The speed-down and speed-up buttons with the speed between them, at the right of the control
// row.
namespace engine {
class GameObject;
}
class GameSpeedController;

namespace Scenes {

GameSpeedController& BuildSpeedControls(engine::GameObject& hud);

}  // namespace Scenes
