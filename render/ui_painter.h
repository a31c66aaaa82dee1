#pragma once
// Rectangles and text laid out in a flat space (x right, y down) that maps onto the screen or
// onto a plane in the world, cut to a clipping rectangle.
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "render/glyph_atlas.h"
#include "render/quad_batch.h"

namespace render {

struct LayoutSpace {
  engine::Vec3 origin{0.f};
  engine::Vec3 xAxis{1.f, 0.f, 0.f};
  engine::Vec3 yAxis{0.f, 1.f, 0.f};
  engine::Vec3 At(engine::Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

struct ClipRect {
  engine::Vec2 min{-1e9f};
  engine::Vec2 max{1e9f};
  ClipRect Intersect(engine::Vec2 a, engine::Vec2 b) const;
};

class UiPainter {
 public:
  UiPainter(QuadBatch& batch, GlyphAtlas& atlas, LayoutSpace space, float pixelsPerUnit)
      : _batch(batch), _atlas(atlas), _space(space), _ppu(pixelsPerUnit) {}

  // Greyed the way widgets that are not interactable show.
  static engine::Vec4 Greyed(engine::Vec4 c);
  void SetClip(const ClipRect& clip) { _clip = clip; }
  const ClipRect& Clip() const { return _clip; }
  float PixelsPerUnit() const { return _ppu; }

  // `radius` in layout units for rounded rectangles.
  void Rect(engine::Vec2 min, engine::Vec2 max, engine::Vec4 color, QuadStyle style);
  void Text(const std::vector<engine::TextRun>& runs, engine::Vec2 min, engine::Vec2 max,
            engine::TextAlignment alignment, bool greyed, bool wrap = true);

 private:
  void Quad(engine::Vec2 min, engine::Vec2 max, engine::Vec4 uv, engine::Vec4 color, const QuadStyle& style);

  QuadBatch& _batch;
  GlyphAtlas& _atlas;
  LayoutSpace _space;
  float _ppu;
  ClipRect _clip;
};

}  // namespace render
