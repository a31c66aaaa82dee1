#pragma once
// Lays out runs of text (colour and size markup already parsed) in a rectangle: words wrap at
// the rectangle's width, explicit line breaks are kept, lines align left, centre or right, and
// the block is centred vertically. Coordinates are layout units with y growing downwards.
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "render/glyph_atlas.h"

namespace render {

struct PlacedGlyph {
  engine::Vec2 min;  // top-left, layout units
  engine::Vec2 max;
  // A copy: the atlas may start afresh while a frame is laid out.
  Glyph glyph;
  engine::Vec4 color;
};

struct TextBox {
  engine::Vec2 min;
  engine::Vec2 max;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  // Raster pixels per layout unit, so glyphs are drawn at the size they appear.
  float pixelsPerUnit = 1.f;
  // With no width to wrap at (3D texts), lines are as long as their words.
  bool wrap = true;
};

std::vector<PlacedGlyph> LayoutText(const std::vector<engine::TextRun>& runs, const TextBox& box, GlyphAtlas& atlas);

}  // namespace render
