#pragma once
// Screen widgets as the scenes lay them out (canvas units, portrait 1080 × 1920).
#include <string>

#include "engine/math/math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Scenes {

// A screen-space canvas filling the screen.
engine::GameObject& AddCanvas(engine::Scene& scene, const std::string& name, int sortOrder);
// A rectangle centred at `position` from the middle of its parent.
engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, float fontSize);
// Fits every screen-space canvas of the scene to the window so its whole 1080 × 1920 layout shows.
void KeepWholeLayout(engine::Scene& scene);
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          engine::Vec2 position, engine::Vec4 color);
// The same at a given size and label size.
// Fits every screen-space canvas of the scene to the window so its whole 1080 × 1920 layout shows.
void KeepWholeLayout(engine::Scene& scene);
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec4 color, float fontSize);

}  // namespace Scenes
