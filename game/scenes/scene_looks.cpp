/*
 * Builds simple looks by creating a child object in the parent's own scene, placing it and giving
 * it one Visual.
 */
#include "game/scenes/scene_looks.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes {

engine::Vec4 Rgb(float r, float g, float b, float a) { return {r, g, b, a}; }

engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name, engine::Visual::Shape shape,
                            engine::Vec4 color, engine::Vec3 size, engine::Vec3 localPosition) {
  engine::GameObject& part = parent.GetScene().CreateObject(name, &parent.GetTransform());
  // Relative to the parent, so the part follows it when it moves.
  part.GetTransform().SetLocalPosition(localPosition);
  part.AddComponent<engine::Visual>(shape, color, size);
  return part;
}

}  // namespace Scenes
