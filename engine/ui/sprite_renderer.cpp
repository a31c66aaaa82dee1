/*
 * Keeps the renderer in its scene's DrawnSet from OnEnable until OnDisable.
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/core/scene.h"
#include "engine/ui/drawn_set.h"

namespace engine {

void SpriteRenderer::OnEnable() { GetScene().Get<DrawnSet<SpriteRenderer>>().Add(this); }
void SpriteRenderer::OnDisable() { GetScene().Get<DrawnSet<SpriteRenderer>>().Remove(this); }

}  // namespace engine
