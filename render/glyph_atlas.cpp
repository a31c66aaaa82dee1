/*
 * Rasterises glyphs on first request and packs them in rows into one texture that it owns. Get
 * looks a glyph up by codepoint and clamped size; on a miss Render draws a cell in memory, Place
 * finds room for it and the cell is uploaded. When no room is left, Reset wipes the texture and
 * the glyph table, which makes coordinates handed out earlier stale. Font metrics are worked out
 * once per size and survive a reset.
 */
#include "render/glyph_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace render {

struct FontFace {
  stbtt_fontinfo info;
};

namespace {
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 160;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("font not found: " + path + " (install fonts-dejavu-core)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// stb keeps a pointer to the font bytes instead of a copy, so _file must stay unchanged for as
// long as _face is used. Members initialise in declaration order: path, bytes, face.
GlyphAtlas::GlyphAtlas(std::string fontPath)
    : _path(std::move(fontPath)), _file(ReadFile(_path)), _face(std::make_unique<FontFace>()) {
  const int offset = stbtt_GetFontOffsetForIndex(_file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&_face->info, _file.data(), offset))
    throw std::runtime_error("not a TrueType font: " + _path);
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &_texture); }

void GlyphAtlas::Reset() {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  // WhiteU and WhiteV point at 1/1024, the corner where the first two texels meet, so linear
  // filtering blends neighbours there; a whole 4x4 block of white keeps that blend pure white.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::fill_n(&clear[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4], 4, 255);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  _glyphs.clear();
  // Glyphs start two columns clear of the white block, and the shelf height of 6 puts the next
  // shelf at y = 7 or lower, below it.
  _shelfX = 6;
  _shelfY = 0;
  _shelfH = 6;
}

const GlyphAtlas::Metrics& GlyphAtlas::Font(int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  auto it = _fonts.find(px);
  if (it != _fonts.end()) return it->second;
  // Sizes are pixels per em, as font sizes in points at 72 dpi.
  const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(px));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &gap);
  // Ascent rounds up and the negative descent rounds down, so neither is cut short: 14.2 and -3.6
  // give top 15, bottom -4 and a height of 19.
  const int top = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
  const int bottom = static_cast<int>(std::floor(static_cast<float>(descent) * scale));
  const int skip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale));
  return _fonts.emplace(px, Metrics{scale, top, top - bottom, skip}).first->second;
}

int GlyphAtlas::LineHeight(int px) { return Font(px).lineSkip; }
int GlyphAtlas::Ascent(int px) { return Font(px).ascent; }

int GlyphAtlas::Kerning(char32_t a, char32_t b, int px) {
  const float k = static_cast<float>(stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(a), static_cast<int>(b)));
  return static_cast<int>(std::lround(k * Font(px).scale));
}

// The reference stays valid while other glyphs are added, but a later call that fills the atlas
// clears the map and ends it. Copy the glyph if it must outlast the next Get.
const Glyph& GlyphAtlas::Get(char32_t cp, int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  auto key = std::make_pair(cp, px);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  return _glyphs.emplace(key, Render(cp, px)).first->second;
}

// Cells go left to right on a shelf as tall as its tallest cell, with one texel of gap so that
// filtering does not pick up a neighbour. At x = 1000 a cell 30 wide needs 1031 > 1024, so a new
// shelf opens below.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (_shelfX + w + 1 > kSize) {
    _shelfY += _shelfH + 1;
    _shelfX = 0;
    _shelfH = 0;
  }
  if (_shelfY + h + 1 > kSize || w + 1 > kSize) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + 1;
  _shelfH = std::max(_shelfH, h);
  return true;
}

Glyph GlyphAtlas::Render(char32_t cp, int px) {
  const Metrics& m = Font(px);
  const int code = static_cast<int>(cp);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_face->info, code, &advance, &bearing);
  const int advancePx = static_cast<int>(std::lround(static_cast<float>(advance) * m.scale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&_face->info, code, m.scale, m.scale, &x0, &y0, &x1, &y1);
  // A cell as tall as the font, the baseline `ascent` below its top, wide enough for the ink
  // and the advance, so that every glyph of a size lines up by its top edge.
  const int left = std::min(0, x0);
  // Ink left of the pen widens the cell: x0 = -2, x1 = 9 and an advance of 8 give left = -2 and w
  // = 9 + 2 = 11.
  const int w = std::max(advancePx, x1) - left;
  const int h = m.height;
  Glyph g{0, 0, 0, 0, 0, 0, advancePx};
  if (w <= 0 || h <= 0) return g;
  std::vector<unsigned char> ink(static_cast<std::size_t>(std::max(x1 - x0, 0)) * static_cast<std::size_t>(std::max(y1 - y0, 0)));
  if (!ink.empty()) stbtt_MakeCodepointBitmap(&_face->info, ink.data(), x1 - x0, y1 - y0, x1 - x0, m.scale, m.scale, code);
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
  // Only alpha carries the ink; colour stays white even where the cell is transparent, so filtered
  // edges do not darken.
  for (std::size_t i = 3; i < cell.size(); i += 4) cell[i] = 0;
  for (int y = y0; y < y1; ++y) {
    // stb measures y downwards from the baseline, so ink above it has a negative y. Rows outside
    // the cell are dropped, not written out of bounds.
    const int cy = m.ascent + y;
    if (cy < 0 || cy >= h) continue;
    for (int x = x0; x < x1; ++x) {
      const std::size_t at = (static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - left)) * 4;
      cell[at + 3] = ink[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(x1 - x0) + static_cast<std::size_t>(x - x0)];
    }
  }
  int x = 0, y = 0;
  if (!Place(w, h, x, y)) {
    // Full: start afresh; glyphs in use this frame are placed again as they are asked for.
    Reset();
    ++_resets;
    // A cell too large for even an empty atlas yields a glyph with no area that still advances the
    // pen.
    if (!Place(w, h, x, y)) return g;
  }
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
  const float inv = 1.f / kSize;
  return {static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(x + w) * inv,
          static_cast<float>(y + h) * inv, w, h, advancePx};
}

// Needs i < s.size(). The lead byte tells how many continuation bytes follow, each adding six
// bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC, and i moves on by 3.
char32_t GlyphAtlas::NextCodepoint(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = byte(i + static_cast<std::size_t>(k));
    if ((cc >> 6) != 2) {
      // The offending byte is not consumed, since it may begin the next character; i still
      // advances by at least one, so a decoding loop ends.
      i += static_cast<std::size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace render

