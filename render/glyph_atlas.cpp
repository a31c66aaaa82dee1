#include "render/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace render {

namespace {
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 160;
}  // namespace

GlyphAtlas::GlyphAtlas(std::string fontPath) : _path(std::move(fontPath)) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
  if (SDL_RWops* probe = SDL_RWFromFile(_path.c_str(), "rb")) {
    SDL_RWclose(probe);
  } else {
    throw std::runtime_error("font not found: " + _path + " (install fonts-dejavu-core)");
  }
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [size, font] : _fonts) TTF_CloseFont(font);
  glDeleteTextures(1, &_texture);
  TTF_Quit();
}

void GlyphAtlas::Reset() {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::fill_n(&clear[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4], 4, 255);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  _glyphs.clear();
  _shelfX = 6;
  _shelfY = 0;
  _shelfH = 6;
}

TTF_Font* GlyphAtlas::Font(int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  auto it = _fonts.find(px);
  if (it != _fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(_path.c_str(), px);
  if (!f) throw std::runtime_error("font not found: " + _path + ": " + TTF_GetError());
  _fonts.emplace(px, f);
  return f;
}

int GlyphAtlas::LineHeight(int px) { return TTF_FontLineSkip(Font(px)); }
int GlyphAtlas::Ascent(int px) { return TTF_FontAscent(Font(px)); }

int GlyphAtlas::Kerning(char32_t a, char32_t b, int px) {
  return TTF_GetFontKerningSizeGlyphs32(Font(px), static_cast<Uint32>(a), static_cast<Uint32>(b));
}

const Glyph& GlyphAtlas::Get(char32_t cp, int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  auto key = std::make_pair(cp, px);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  return _glyphs.emplace(key, Render(cp, px)).first->second;
}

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
  TTF_Font* font = Font(px);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = px / 2;
  Glyph g{0, 0, 0, 0, 0, 0, advance};
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return g;
  int x = 0, y = 0;
  if (!Place(rgba->w, rgba->h, x, y)) {
    // Full: start afresh; glyphs in use this frame are placed again as they are asked for.
    Reset();
    if (!Place(rgba->w, rgba->h, x, y)) {
      SDL_FreeSurface(rgba);
      return g;
    }
  }
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const float inv = 1.f / kSize;
  g = {x * inv, y * inv, (x + rgba->w) * inv, (y + rgba->h) * inv, rgba->w, rgba->h, advance};
  SDL_FreeSurface(rgba);
  return g;
}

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
      i += static_cast<std::size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace render

