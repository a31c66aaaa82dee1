#pragma once
// Glyphs rasterised by stb_truetype into one texture, shared by every label, 3D text and widget,
// so that all of the interface draws from a single texture, the same on every target. The
// texture's top-left texels are white, for solid shapes.
#include "render/gl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <vector>

namespace render {

struct FontFace;

struct Glyph {
  float u0, v0, u1, v1;
  int width, height;
  int advance;
};

class GlyphAtlas {
 public:
#ifdef __EMSCRIPTEN__
  // Shipped beside the page and preloaded into the module's file system.
  static constexpr const char* kDefaultFont = "/fonts/DejaVuSans.ttf";
#else
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
  static constexpr int kSize = 1024;

  // Throws std::runtime_error naming the font file when it cannot be read or is no font.
  explicit GlyphAtlas(std::string fontPath = kDefaultFont);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph& Get(char32_t codepoint, int pixelSize);
  int LineHeight(int pixelSize);
  int Ascent(int pixelSize);
  int Kerning(char32_t previous, char32_t next, int pixelSize);
  GLuint Texture() const { return _texture; }
  // Times the atlas filled up and started afresh: quads made before then point at other glyphs.
  int Resets() const { return _resets; }
  // Texture coordinate of a white texel.
  float WhiteU() const { return 1.f / kSize; }
  float WhiteV() const { return 1.f / kSize; }

  // Decodes UTF-8; malformed bytes read as U+FFFD.
  static char32_t NextCodepoint(const std::string& s, std::size_t& i);

 private:
  // Pixel metrics of one size, rounded the way the glyph cells are cut.
  struct Metrics {
    float scale;
    int ascent, height, lineSkip;
  };
  const Metrics& Font(int pixelSize);
  Glyph Render(char32_t codepoint, int pixelSize);
  bool Place(int w, int h, int& x, int& y);
  void Reset();

  std::string _path;
  std::vector<unsigned char> _file;
  std::unique_ptr<FontFace> _face;
  std::map<int, Metrics> _fonts;
  std::map<std::pair<char32_t, int>, Glyph> _glyphs;
  GLuint _texture = 0;
  int _shelfX = 0, _shelfY = 0, _shelfH = 0;
  int _resets = 0;
};

}  // namespace render
