#pragma once
// The wave label and the bar of the wave's completion, in the middle of the control row under
// the tower's bars.
namespace engine {
class GameObject;
}

namespace Scenes {

void BuildWaveBar(engine::GameObject& hud);

}  // namespace Scenes
