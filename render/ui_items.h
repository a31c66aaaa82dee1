#pragma once
// What the interface renderer draws in the world this frame, read from the scene's registries
// of enabled texts, sprites and canvases rather than from a walk over every object.
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"

namespace render {

struct WorldUiItems {
  std::vector<engine::Text3D*> texts;
  std::vector<engine::SpriteRenderer*> sprites;
  std::vector<engine::Canvas*> canvases;  // world-space ones
};

// Fills `out` (its storage reused from frame to frame), in the scene's object order.
void GatherWorldUi(const engine::Scene& scene, WorldUiItems& out);

}  // namespace render
