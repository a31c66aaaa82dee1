/*
 * Places text in a box by laying it out, measuring it and, if it is too large, trying again
 * smaller. Each attempt uses a fresh Layouter: Run flattens the runs into characters with a pixel
 * size and colour, BreakLines groups them into measured lines, and Place turns the lines into
 * glyph rectangles. Extent reads those lines, so it means something only after Run. Glyph metrics
 * come in pixels and are divided by _ppu to give layout units.
 */
#include "render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

struct Item {
  char32_t cp;
  int px;
  engine::Vec4 color;
};

struct Line {
  std::vector<Item> items;
  float width = 0.f;
  float height = 0.f;
  float ascent = 0.f;
};

class Layouter {
 public:
  // The lower bound keeps the divisions by _ppu finite when a box asks for a scale of zero or
  // less.
  Layouter(const TextBox& box, GlyphAtlas& atlas) : _box(box), _atlas(atlas), _ppu(std::max(box.pixelsPerUnit, 1e-4f)) {}

  std::vector<PlacedGlyph> Run(const std::vector<engine::TextRun>& runs) {
    std::vector<Item> items;
    for (const auto& r : runs) {
      // Whole pixels only, so a small shrink may leave the raster size unchanged: at _ppu 1, sizes
      // 10 and 9.6 both give 10.
      const int px = std::max(1, static_cast<int>(std::lround(r.size * _ppu)));
      for (std::size_t i = 0; i < r.text.size();) items.push_back({GlyphAtlas::NextCodepoint(r.text, i), px, r.color});
    }
    BreakLines(items);
    return Place();
  }

  // Widest line and the block's height, once laid out.
  engine::Vec2 Extent() const {
    engine::Vec2 e(0.f);
    for (const Line& l : _lines) e = {std::max(e.x, l.width), e.y + l.height};
    return e;
  }

 private:
  float Advance(const Item& it) { return static_cast<float>(_atlas.Get(it.cp, it.px).advance) / _ppu; }

  void BreakLines(const std::vector<Item>& items) {
    _lines.emplace_back();
    const float limit = _box.max.x - _box.min.x;
    std::size_t i = 0;
    while (i < items.size()) {
      if (items[i].cp == U'\n') {
        // A blank line keeps the height of the text it stands in.
        if (_lines.back().items.empty()) {
          _lines.back().height = static_cast<float>(_atlas.LineHeight(items[i].px)) / _ppu;
          _lines.back().ascent = static_cast<float>(_atlas.Ascent(items[i].px)) / _ppu;
        }
        _lines.emplace_back();
        ++i;
        continue;
      }
      // A word with the spaces before it moves to the next line as one piece.
      std::size_t end = i;
      float w = 0.f;
      while (end < items.size() && items[end].cp == U' ') w += Advance(items[end++]);
      while (end < items.size() && items[end].cp != U' ' && items[end].cp != U'\n') w += Advance(items[end++]);
      Line* line = &_lines.back();
      // The 0.01 absorbs rounding in the summed widths. A word wider than the box stays whole on a
      // line of its own, because an empty line is not broken again.
      if (_box.wrap && !line->items.empty() && line->width + w > limit + 0.01f) {
        // Adding a line can move the others in memory, so the pointer is taken again. The spaces
        // before the word are dropped at the break, and the width is measured anew without them.
        _lines.emplace_back();
        line = &_lines.back();
        while (i < end && items[i].cp == U' ') ++i;
        w = 0.f;
        for (std::size_t k = i; k < end; ++k) w += Advance(items[k]);
      }
      for (std::size_t k = i; k < end; ++k) Add(*line, items[k]);
      line->width += w;
      i = end;
    }
  }

  void Add(Line& line, const Item& it) {
    line.items.push_back(it);
    line.height = std::max(line.height, static_cast<float>(_atlas.LineHeight(it.px)) / _ppu);
    line.ascent = std::max(line.ascent, static_cast<float>(_atlas.Ascent(it.px)) / _ppu);
  }

  std::vector<PlacedGlyph> Place() {
    float total = 0.f;
    for (auto& l : _lines) total += l.height;
    float y = (_box.min.y + _box.max.y) * 0.5f - total * 0.5f;
    std::vector<PlacedGlyph> out;
    for (auto& l : _lines) {
      float x = _box.min.x;
      const float room = (_box.max.x - _box.min.x) - l.width;
      if (_box.alignment == engine::TextAlignment::Center) x += room * 0.5f;
      if (_box.alignment == engine::TextAlignment::Right) x += room;
      const float baseline = y + l.ascent;
      for (const Item& it : l.items) {
        const Glyph& g = _atlas.Get(it.cp, it.px);
        // Glyphs of different sizes share the baseline: at _ppu 1, with ascents of 20 and 12 in a
        // line, the smaller glyph's top starts 8 lower.
        const engine::Vec2 top(x, baseline - static_cast<float>(_atlas.Ascent(it.px)) / _ppu);
        if (g.width > 0)
          out.push_back({top, top + engine::Vec2(g.width, g.height) / _ppu, g, it.color});
        x += static_cast<float>(g.advance) / _ppu;
      }
      y += l.height;
    }
    return out;
  }

  const TextBox& _box;
  GlyphAtlas& _atlas;
  float _ppu;
  std::vector<Line> _lines;
};

}  // namespace

// A label too long for its box is drawn smaller until it fits, down to half its size, rather
// than spilling over its neighbours.
std::vector<PlacedGlyph> LayoutText(const std::vector<engine::TextRun>& runs, const TextBox& box, GlyphAtlas& atlas) {
  constexpr float kSmallest = 0.5f;
  const engine::Vec2 room = box.max - box.min;
  std::vector<engine::TextRun> sized = runs;
  float scale = 1.f;
  for (int attempt = 0;; ++attempt) {
    Layouter layouter(box, atlas);
    std::vector<PlacedGlyph> placed = layouter.Run(sized);
    const engine::Vec2 extent = layouter.Extent();
    const bool fits = extent.x <= room.x + 0.01f && extent.y <= room.y + 0.01f;
    // Text that does not wrap is not shrunk, nor is text in a box without area, where the ratios
    // below would mean nothing.
    if (!box.wrap || room.x <= 0.f || room.y <= 0.f || fits || scale <= kSmallest || attempt == 12) return placed;
    // Small steps: a shorter text may fit on fewer lines well before the height alone says.
    const float needed = std::min(room.x / std::max(extent.x, 1e-4f), room.y / std::max(extent.y, 1e-4f));
    // Text needing half its size goes 1, 0.9, 0.81 and so on, reaching the 0.5 floor at the
    // seventh step. At 0.95 a step, the attempt limit ends the loop at about 0.54.
    scale = std::max(kSmallest, scale * std::clamp(needed, 0.9f, 0.95f));
    // Taken from the original runs, since scale already accumulates the earlier steps.
    for (std::size_t i = 0; i < runs.size(); ++i) sized[i].size = runs[i].size * scale;
  }
}

}  // namespace render
