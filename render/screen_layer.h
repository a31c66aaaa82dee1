#pragma once
// The screen interface kept in a texture of the frame's size, with premultiplied alpha, and laid
// over each frame: most frames of a play move the field but leave the panels over it as they were.
#include "render/gl.h"

#include "render/gl_program.h"

namespace render {

class ScreenLayer {
 public:
  ScreenLayer();
  ~ScreenLayer();
  ScreenLayer(const ScreenLayer&) = delete;
  ScreenLayer& operator=(const ScreenLayer&) = delete;

  // Whether the texture holds a drawing made at this size from glyphs of this atlas generation.
  bool Holds(int width, int height, int atlasResets) const {
    return _valid && width == _width && height == _height && atlasResets == _atlasResets;
  }
  // Binds the texture, cleared to transparent, with the blending that keeps its alpha
  // premultiplied; End binds `target` again and records what the drawing was made for.
  void Begin(int width, int height);
  void End(GLuint target, bool empty, int atlasResets);
  void Invalidate() { _valid = false; }
  // Lays the texture over the bound frame buffer; returns the draw calls (none when it is empty).
  int Composite() const;

 private:
  void Release();
  GlProgram _program;
  GLuint _vao = 0;
  GLuint _fbo = 0;
  GLuint _texture = 0;
  int _width = 0;
  int _height = 0;
  int _atlasResets = -1;
  bool _valid = false;
  bool _empty = true;
};

}  // namespace render
