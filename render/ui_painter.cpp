/*
 * Turns layout rectangles and text into textured quads. Rect and Text both end in Quad, which cuts
 * the rectangle to the current clip, trims its texture coordinates to match and maps the corners
 * through the layout space into the batch.
 */
#include "render/ui_painter.h"

#include <algorithm>

#include "render/text_layout.h"

namespace render {

using engine::Vec2;
using engine::Vec4;

// Rectangles that do not overlap give a min beyond max, which Quad drops as empty.
ClipRect ClipRect::Intersect(Vec2 a, Vec2 b) const { return {glm::max(min, a), glm::min(max, b)}; }

Vec4 UiPainter::Greyed(Vec4 c) {
  // Mostly desaturated and a little faded, so a disabled widget reads as unavailable at a glance.
  const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  // Pure red has a luminance of 0.3 and ends near (0.53, 0.30, 0.30).
  const engine::Vec3 rgb = glm::mix(engine::Vec3(c), engine::Vec3(lum), 0.75f) * 0.9f + 0.1f;
  return {rgb, c.a * 0.7f};
}

void UiPainter::Rect(Vec2 min, Vec2 max, Vec4 color, QuadStyle style) {
  // The radius becomes pixels, like the size Quad hands to the batch.
  if (style.mode == QuadStyle::Mode::Rounded) style.a *= _ppu;
  const float u = _atlas.WhiteU(), v = _atlas.WhiteV();
  Quad(min, max, {u, v, u, v}, color, style);
}

void UiPainter::Text(const std::vector<engine::TextRun>& runs, Vec2 min, Vec2 max, engine::TextAlignment alignment,
                     bool greyed, bool wrap) {
  TextBox box{min, max, alignment, _ppu, wrap};
  for (const PlacedGlyph& g : LayoutText(runs, box, _atlas))
    Quad(g.min, g.max, {g.glyph.u0, g.glyph.v0, g.glyph.u1, g.glyph.v1}, greyed ? Greyed(g.color) : g.color, QuadStyle{QuadStyle::Mode::Glyph});
}

void UiPainter::Quad(Vec2 min, Vec2 max, Vec4 uv, Vec4 color, const QuadStyle& style) {
  if (color.a <= 0.f || max.x <= min.x || max.y <= min.y) return;
  const Vec2 a = glm::max(min, _clip.min);
  const Vec2 b = glm::min(max, _clip.max);
  if (b.x <= a.x || b.y <= a.y) return;
  const Vec2 size = max - min;
  // The part left after clipping, as fractions of the whole: a quad from 0 to 10 cut at 4 starts
  // at 0.4.
  const Vec2 f0 = (a - min) / size;
  const Vec2 f1 = (b - min) / size;
  const Vec4 cutUv{uv.x + f0.x * (uv.z - uv.x), uv.y + f0.y * (uv.w - uv.y), uv.x + f1.x * (uv.z - uv.x),
                   uv.y + f1.y * (uv.w - uv.y)};
  const engine::Vec3 corners[4] = {_space.At({a.x, b.y}), _space.At({b.x, b.y}), _space.At({b.x, a.y}),
                                   _space.At({a.x, a.y})};
  // The size stays that of the uncut rectangle, and the fractions are flipped to count y from the
  // bottom.
  _batch.Add(corners, cutUv, color, size * _ppu, style, {f0.x, 1.f - f1.y, f1.x, 1.f - f0.y});
}

}  // namespace render
