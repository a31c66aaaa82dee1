#pragma once
// All live particles of the scene as camera-facing soft dots, in one instanced draw.
#include "render/gl.h"

#include <vector>

#include "engine/core/scene.h"
#include "render/gl_program.h"
#include "render/view.h"

namespace render {

class ParticleRenderer {
 public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // This frame's particles, kept for Draw.
  void Collect(engine::Scene& scene);
  bool SameAsLast() const { return _data == _last; }
  // Returns the number of draw calls made (0 or 1).
  int Draw(const View& view);
  std::size_t LastCount() const { return _data.size() / 8; }

 private:
  GlProgram _program;
  GLuint _vao = 0;
  GLuint _corners = 0;
  GLuint _instances = 0;
  std::vector<float> _data;
  std::vector<float> _last;
};

}  // namespace render
