#include "render/animator_pose.h"

namespace render {

engine::Mat4 PosedWorldMatrix(const engine::GameObject& object) {
  // Animation controllers are not part of the engine yet; objects are drawn at rest.
  return object.GetTransform().LocalToWorld();
}

}  // namespace render
