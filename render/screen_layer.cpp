/*
 * Caches the interface as a texture and blends it over frames. Begin readies the texture and
 * directs drawing into it, the caller draws, and End returns to the target and marks the result
 * valid; Composite can then be repeated until the size or glyph atlas changes or the layer is
 * invalidated.
 */
#include "render/screen_layer.h"

#include <stdexcept>

namespace render {

namespace {

// One triangle over the whole frame; the texture has the frame's size, so texel = pixel.
const char* kVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace

// The array has no attributes, but the core profile requires one to be bound for a draw.
ScreenLayer::ScreenLayer() : _program(kVertex, kFragment) { glGenVertexArrays(1, &_vao); }

ScreenLayer::~ScreenLayer() {
  Release();
  glDeleteVertexArrays(1, &_vao);
}

// GL ignores the name 0, so this also works before the first Begin; the zeroed _fbo makes Begin
// build anew.
void ScreenLayer::Release() {
  glDeleteFramebuffers(1, &_fbo);
  glDeleteTextures(1, &_texture);
  _fbo = _texture = 0;
}

void ScreenLayer::Begin(int width, int height) {
  if (!_fbo || width != _width || height != _height) {
    Release();
    _width = width;
    _height = height;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the interface layer cannot be created");
  }
  // Stays false until End, so a drawing cut short is never composited.
  _valid = false;
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, width, height);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Colour is weighted by its alpha as it lands; alpha adds up as coverage.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ScreenLayer::End(GLuint target, bool empty, int atlasResets) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, _width, _height);
  _empty = empty;
  _atlasResets = atlasResets;
  _valid = true;
}

int ScreenLayer::Composite() const {
  if (_empty || !_valid) return 0;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Colour already carries its alpha: half-transparent white is stored as 0.5 and must be added as
  // it is, not halved again.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program.Use();
  _program.Set("uLayer", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBindVertexArray(_vao);
  // Vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which covers the screen.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  return 1;
}

}  // namespace render
