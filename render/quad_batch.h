#pragma once
// Quads for the interface and for texts and sprites in the world: solid, rounded, radially
// filled or glyph-textured, all from the glyph atlas, drawn in as few calls as textures allow
// (one per layer).
#include "render/gl.h"

#include <vector>

#include "engine/math/math.h"
#include "render/gl_program.h"

namespace render {

struct QuadStyle {
  enum class Mode { Glyph = 0, Rounded = 1, Radial = 2, Ellipse = 3 };
  Mode mode = Mode::Rounded;
  // Rounded: corner radius in pixels. Radial: filled fraction.
  float a = 0.f;
  // Radial: start in turns clockwise from the top, and 1 for clockwise.
  float b = 0.f;
  float c = 1.f;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear() { _vertices.clear(); }
  // Corners in order: bottom-left, bottom-right, top-right, top-left; uv rectangle (u0,v0)-(u1,v1)
  // maps top-left to (u0, v0). `sizePixels` is the whole shape's size, for rounded corners.
  // `local` is the part of the shape's own rectangle the quad shows (x0, bottom, x1, top), for
  // quads cut by a clipping rectangle.
  void Add(const engine::Vec3 corners[4], engine::Vec4 uv, engine::Vec4 color, engine::Vec2 sizePixels,
           const QuadStyle& style, engine::Vec4 local = {0.f, 0.f, 1.f, 1.f});
  bool Empty() const { return _vertices.empty(); }
  std::size_t QuadCount() const { return _vertices.size() / 6; }
  // Whether the quads added since the last Flush or Discard are exactly those it had.
  bool SameAsLast() const;
  // Draws and clears; returns the number of draw calls.
  int Flush(const engine::Mat4& projection, GLuint atlas);
  // Clears without drawing: the quads are what the frame on screen already shows.
  void Discard();

 private:
  struct Vertex {
    float pos[3];
    float uv[2];
    float color[4];
    float local[2];
    float size[2];
    float style[4];
  };
  GlProgram _program;
  GLuint _vao = 0;
  GLuint _vbo = 0;
  std::vector<Vertex> _vertices;
  std::vector<Vertex> _last;
};

}  // namespace render
