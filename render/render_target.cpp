/*
 * Owns an offscreen framebuffer with colour and depth renderbuffers, and copies its colour to
 * memory, to the window or to another framebuffer. Create and Release handle the three GL objects
 * together, and Resize runs both when the size really changes, which loses the picture. Several
 * methods leave a framebuffer bound, so the order of calls matters to later drawing.
 */
#include "render/render_target.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace render {

RenderTarget::RenderTarget(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {
  Create();
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Create() {
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the frame buffer cannot be created");
}

void RenderTarget::Release() {
  glDeleteFramebuffers(1, &_fbo);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
}

void RenderTarget::Resize(int width, int height) {
  // Clamped before the comparison, so a 0 by 0 request on a 1 by 1 target rebuilds nothing.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == _width && height == _height) return;
  // Must come before Create, which overwrites the old names.
  Release();
  _width = width;
  _height = height;
  Create();
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _width, _height);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  const std::size_t row = static_cast<std::size_t>(_width) * 4;
  std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(_height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  // Rows are packed without padding to match `row`: at width 3 a row is 12 bytes, which an
  // alignment of 8 would stretch to 16, past the end of `raw`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  std::vector<std::uint8_t> out(raw.size());
  // GL returns the bottom row first; with height 3, output row 0 comes from raw row 2.
  for (int y = 0; y < _height; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * row], &raw[static_cast<std::size_t>(_height - 1 - y) * row], row);
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Without a default framebuffer the status is not complete, and the copy is skipped.
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

void RenderTarget::BlitTo(GLuint target, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // Later drawing goes to `target`, so the viewport takes its size.
  glViewport(0, 0, width, height);
}

}  // namespace render
