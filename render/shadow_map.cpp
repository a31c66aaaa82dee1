/*
 * Owns a depth texture and its framebuffer, and fits a light camera around the visible ground.
 * Begin prepares the target and returns the matrix with which casters are drawn and later looked
 * up.
 */
#include "render/shadow_map.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace render {

ShadowMap::ShadowMap(int size) : _size(size) {
  glGenTextures(1, &_depth);
  glBindTexture(GL_TEXTURE_2D, _depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups return the result of a depth comparison, which linear filtering blends over
  // neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
  // glDrawBuffers, not glDrawBuffer: the one both OpenGL 3.3 and WebGL2 have.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reallocates storage under the same texture name, so the framebuffer attachment remains; an
// unchanged size costs nothing.
void ShadowMap::SetSize(int size) {
  size = std::max(size, 1);
  if (size == _size) return;
  _size = size;
  glBindTexture(GL_TEXTURE_2D, _depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &_fbo);
  glDeleteTextures(1, &_depth);
}

// Leaves the map's framebuffer and viewport bound for the caller to replace. Depth writes must be
// on for the clear to work.
engine::Mat4 ShadowMap::Begin(const View& view, engine::Vec3 toLight) {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _size, _size);
  glClear(GL_DEPTH_BUFFER_BIT);
  const engine::Vec3 focus = view.GroundFocus();
  // Cover what the view shows on the ground, with a margin for tall objects at the edges.
  const float radius = std::max(view.halfWidth, view.halfHeight) * 1.6f;
  const engine::Vec3 eye = focus + toLight * 120.f;
  // A light almost straight overhead is nearly parallel to the usual up vector, which would leave
  // lookAt without a sideways direction.
  const engine::Vec3 up = std::abs(toLight.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  const engine::Mat4 lightView = glm::lookAtRH(eye, focus, up);
  // With toLight of unit length the eye is 120 from the focus, so depths 1 to 260 reach 119
  // towards the light and 140 beyond the focus.
  const engine::Mat4 proj = glm::orthoRH_NO(-radius, radius, -radius, radius, 1.f, 260.f);
  return proj * lightView;
}

}  // namespace render
