#pragma once
// A linked GLSL program; a compile or link failure throws with the driver's log.
#include "render/gl.h"

#include <string>

#include "engine/math/math.h"

namespace render {

class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(_id); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
  void Set(const char* name, const engine::Mat4& m) const;
  void Set(const char* name, engine::Vec4 v) const;
  void Set(const char* name, engine::Vec3 v) const;
  void Set(const char* name, engine::Vec2 v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;

 private:
  GLuint _id = 0;
};

}  // namespace render
