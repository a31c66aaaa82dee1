#pragma once
// The frame is drawn into this colour and depth buffer, then copied to the window: the same path
// works with and without a default framebuffer (EGL surfaceless, offscreen drivers).
#include "render/gl.h"

#include <cstdint>
#include <vector>

namespace render {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  void Resize(int width, int height);
  void Bind() const;
  GLuint Framebuffer() const { return _fbo; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // RGBA rows from the top, alpha forced opaque.
  std::vector<std::uint8_t> ReadPixels() const;
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // Colour only, filtered, stretched over all of `target` (width × height); leaves `target` bound.
  void BlitTo(GLuint target, int width, int height) const;

 private:
  void Create();
  void Release();
  int _width;
  int _height;
  GLuint _fbo = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
};

}  // namespace render
