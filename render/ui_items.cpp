/*
 * Collects what the interface shows in the world: live items are copied from the scene's
 * registries, then canvases in other render modes are removed.
 */
#include "render/ui_items.h"

#include "engine/ui/drawn_set.h"

namespace render {

namespace {

template <class T>
void Gather(const engine::Scene& scene, std::vector<T*>& out) {
  // Cleared before the lookup, so a scene without this registry yields an empty list.
  out.clear();
  if (const auto* set = scene.TryGet<engine::DrawnSet<T>>())
    for (T* item : set->Items())
      if (!item->GetGameObject().IsDestroyed()) out.push_back(item);
}

}  // namespace

void GatherWorldUi(const engine::Scene& scene, WorldUiItems& out) {
  Gather(scene, out.texts);
  Gather(scene, out.sprites);
  Gather(scene, out.canvases);
  std::erase_if(out.canvases, [](const engine::Canvas* c) { return c->Mode() != engine::Canvas::RenderMode::WorldSpace; });
}

}  // namespace render
