#pragma once
// Draws the scene's canvases (screen-space on top of the frame, world-space in the world) and its
// 3D texts and sprites, which face the camera. Widgets draw their own look: images, labels,
// slider tracks and fills, scrollbar handles, toggle checks; a widget that is not interactable
// greys out itself and what it holds.
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "render/glyph_atlas.h"
#include "render/quad_batch.h"
#include "render/ui_items.h"
#include "render/ui_painter.h"
#include "render/view.h"

namespace engine {
class RectTransform;
}

namespace render {

class UiRenderer {
 public:
  UiRenderer();

  // In two steps: the quads of the world's and the screen's interface, then, unless they are
  // what the screen already shows, the drawing (world first; returns the draw calls made).
  void Build(engine::Scene& scene, const View& view, engine::Vec2 screenSize);
  bool SameAsLast() const { return _worldBatch.SameAsLast() && _screenBatch.SameAsLast(); }
  int Submit(const View& view, engine::Vec2 screenSize);
  void Discard();
  GlyphAtlas& Atlas() { return *_atlas; }

 private:
  struct Pass {
    UiPainter& painter;
    engine::Vec2 screen;
    // World-space canvases: the upper-left corner of the canvas's own rectangle, canvas units.
    engine::Vec2 origin;
    bool screenSpace;
    // Screen pixels per canvas unit for font sizes: screen layout is in pixels, sizes are not.
    float textScale = 1.f;
  };
  void BuildWorld(engine::Scene& scene, const View& view, engine::Vec2 screen);
  void BuildScreen(engine::Scene& scene, engine::Vec2 screen);
  int FlushWorld(const View& view);
  int FlushScreen(engine::Vec2 screen);
  void DrawTree(engine::GameObject& o, Pass& pass, bool greyed);
  void DrawLook(engine::GameObject& o, engine::Vec2 min, engine::Vec2 max, Pass& pass, bool greyed);
  void DrawWorldCanvas(engine::Canvas& canvas, const View& view, engine::Vec2 screen);
  void DrawBillboards(const View& view, engine::Vec2 screen);

  std::unique_ptr<GlyphAtlas> _atlas;
  QuadBatch _worldBatch;
  QuadBatch _screenBatch;
  WorldUiItems _world;
};

}  // namespace render
