/*
 * Packs each live particle into eight floats (position, size, colour) and draws them all as
 * instances of one quad. Collect must run before Draw, once per frame: it moves the previous data
 * aside for SameAsLast to compare, so a second call would compare the frame with itself.
 */
#include "render/particle_renderer.h"

#include <utility>

#include "engine/services/particle_effect.h"
#include "render/shaders.h"

namespace render {

ParticleRenderer::ParticleRenderer() : _program(shaders::kParticleVertex, shaders::kParticleFragment) {
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_corners);
  glBindBuffer(GL_ARRAY_BUFFER, _corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &_instances);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  glEnableVertexAttribArray(1);
  // One particle takes 32 bytes, with position and size at byte 0 and colour at byte 16. A divisor
  // of 1 steps these per particle, not per corner.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &_instances);
  glDeleteBuffers(1, &_corners);
  glDeleteVertexArrays(1, &_vao);
}

void ParticleRenderer::Collect(engine::Scene& scene) {
  // Swapping keeps both vectors' storage, so a steady particle count needs no new allocation.
  std::swap(_data, _last);
  _data.clear();
  for (const engine::ParticleEffect* fx : scene.Get<engine::ActiveSet<engine::ParticleEffect>>().Items())
    for (const auto& p : fx->Particles()) {
      const engine::Vec4 c = fx->ColorOf(p);
      _data.insert(_data.end(), {p.position.x, p.position.y, p.position.z, fx->SizeOf(p), c.r, c.g, c.b, c.a});
    }
}

int ParticleRenderer::Draw(const View& view) {
  if (_data.empty()) return 0;
  _program.Use();
  _program.Set("uViewProj", view.viewProjection);
  _program.Set("uRight", view.right);
  _program.Set("uUp", view.up);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  // Fresh storage each frame lets the driver avoid waiting for a draw still reading the old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.size() * sizeof(float)), _data.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(LastCount()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace render
