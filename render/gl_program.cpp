/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its uniforms by
 * name. glUniform calls write to whichever program is current, so Use has to come before any Set.
 * A name the linked program does not have gives location -1, which GL silently ignores.
 */
#include "render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace render {

namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  // The preamble goes first because #version must precede all other code; a source passed in must
  // not carry its own.
  const char* parts[] = {kShaderPreamble, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // While attached, the shaders are only flagged for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    // The destructor does not run for a constructor that throws, so the program is released here.
    glDeleteProgram(_id);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

void GlProgram::Set(const char* n, const engine::Mat4& m) const {
  glUniformMatrix4fv(Uniform(n), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* n, engine::Vec4 v) const { glUniform4f(Uniform(n), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* n, engine::Vec3 v) const { glUniform3f(Uniform(n), v.x, v.y, v.z); }
void GlProgram::Set(const char* n, engine::Vec2 v) const { glUniform2f(Uniform(n), v.x, v.y); }
void GlProgram::Set(const char* n, float v) const { glUniform1f(Uniform(n), v); }
void GlProgram::Set(const char* n, int v) const { glUniform1i(Uniform(n), v); }

}  // namespace render
