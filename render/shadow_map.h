#pragma once
// Depth from the sun over the part of the ground the view shows.
#include "render/gl.h"

#include "engine/math/math.h"
#include "render/view.h"

namespace render {

class ShadowMap {
 public:
  explicit ShadowMap(int size = 1024);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map as the render target and returns the light's view-projection for `view`.
  engine::Mat4 Begin(const View& view, engine::Vec3 toLight);
  GLuint Texture() const { return _depth; }
  int Size() const { return _size; }
  // Reallocates the map at size × size texels when that differs from now.
  void SetSize(int size);

 private:
  int _size;
  GLuint _fbo = 0;
  GLuint _depth = 0;
};

}  // namespace render
