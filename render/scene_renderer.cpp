/*
 * Draws a scene from one array of instances in several passes. Prepare collects the visuals into
 * lists by shape, and staging lays these end to end, recording each stretch as a run of offset and
 * count. Submit uploads the array once, then the shadow, main and reveal passes pick their runs
 * from it. Prepare must therefore come before Submit, and the runs hold only for the array they
 * were staged with. The previous array and camera matrix are kept so that an unchanged frame can
 * be recognised.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <glm/gtc/type_ptr.hpp>

#include "render/shaders.h"

namespace render {

using Shape = engine::Visual::Shape;

namespace {
// Below this many pixels across, a sphere or cylinder is drawn from its coarse mesh.
constexpr float kCoarsePixels = 10.f;
constexpr float kShadowMapSize = 1024.f;  // at full scale
}  // namespace

SceneRenderer::SceneRenderer() : _program(shaders::kShapeVertex, shaders::kShapeFragment) {}

void SceneRenderer::Prepare(engine::Scene& scene, int width, int height) {
  // Saved before _view is replaced; the swap below likewise keeps the old instances for SameAsLast
  // and hands Stage a vector whose capacity is reused.
  _lastViewProjection = _view.viewProjection;
  std::swap(_staging, _lastStaging);
  _view = View::Of(scene, static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
  _batch.Clear();
  // Converts the pixel limit to world units: with a half height of 8 and 960 pixels, 10 * 2 * 8 /
  // 960 is about 0.17.
  _batch.coarseBelow = kCoarsePixels * 2.f * _view.halfHeight / static_cast<float>(std::max(height, 1));
  _collector.Collect(scene, _batch);
  Stage();
  _particles.Collect(scene);
}

bool SceneRenderer::SameAsLast() const {
  // The sizes are compared first so that memcmp stays within both arrays; an empty array skips it,
  // as its data pointer may be null.
  return _view.viewProjection == _lastViewProjection && _particles.SameAsLast() && _staging.size() == _lastStaging.size() &&
         (_staging.empty() ||
          std::memcmp(_staging.data(), _lastStaging.data(), _staging.size() * sizeof(ShapeInstance)) == 0);
}

void SceneRenderer::Submit(GLuint target, int width, int height, const FrameSettings& settings) {
  _stats = {};
  _stats.instances = _batch.Count();
  Upload();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (settings.shadows) {
    // As many shadow texels per scene pixel at any scale: the same softness, less to fill.
    const int size = static_cast<int>(std::lround(kShadowMapSize * std::clamp(settings.sceneScale, 0.25f, 1.f) / 64.f)) * 64;
    // Sizes move in steps of 64, so slight changes of scale keep the same texture: 0.7 gives 11.2,
    // rounded to 11, hence 704 texels, and so does 0.69. The smallest is 256.
    _shadowMap.SetSize(size);
    // Runs before MainPass, which samples the depth drawn here and needs the _lightViewProj set
    // here.
    ShadowPass(_view);
  }
  MainPass(target, width, height, settings.shadows);
  _stats.drawCalls += _particles.Draw(_view);
  _stats.particles = _particles.LastCount();
  // Comes last because it clears depth inside its rectangle, after which nothing there could be
  // tested against the scene.
  RevealPass(width, height, settings.shadows);
  // glClear obeys the depth mask, so leaving it off would stop the next frame's depth clears from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Stage() {
  _staging.clear();
  for (std::size_t s = 0; s < ShapeBatch::kShapes; ++s) {
    const auto& casters = _batch.opaque[s];
    const auto& flat = _batch.opaqueFlat[s];
    // Casters come first so that two overlapping runs serve both passes without a second copy: 3
    // casters and 2 others from offset 10 give {10, 3} for shadows and {10, 5} for the main pass.
    _casters[s] = {_staging.size(), casters.size()};
    _opaque[s] = {_staging.size(), casters.size() + flat.size()};
    _staging.insert(_staging.end(), casters.begin(), casters.end());
    _staging.insert(_staging.end(), flat.begin(), flat.end());
  }
  for (std::size_t s = 0; s < ShapeBatch::kShapes; ++s) {
    const auto& list = _batch.transparent[s];
    _transparent[s] = {_staging.size(), list.size()};
    _staging.insert(_staging.end(), list.begin(), list.end());
  }
  // Appended to the same array, so the reveal pass needs no upload of its own and SameAsLast
  // covers its instances too.
  StageRevealed();
}

void SceneRenderer::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, _meshes.InstanceBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_staging.size() * sizeof(ShapeInstance)), _staging.data(),
               GL_STREAM_DRAW);
}

// One instanced call per shape that has instances. Program, blending and depth state are the
// caller's to set beforehand.
void SceneRenderer::DrawShapes(const Runs& runs) {
  glBindVertexArray(_meshes.VertexArray());
  for (int s = 0; s < ShapeBatch::kShapes; ++s) {
    const Run& run = runs[static_cast<std::size_t>(s)];
    const MeshRange& range = _meshes.Range(s);
    if (run.count == 0 || range.indexCount == 0) continue;
    // Core OpenGL 3.3 has no base instance for a draw, so the start of the run goes to the
    // instance binding instead.
    _meshes.BindInstances(run.first);
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(unsigned)),
                            static_cast<GLsizei>(run.count));
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
}

void SceneRenderer::ShadowPass(const View& view) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);  // the map is the target now, never a source
  _lightViewProj = _shadowMap.Begin(view, _lighting.toLight);
  _stats.shadowPass = true;
  _program.Use();
  _program.Set("uShadowPass", 1);
  _program.Set("uLightViewProj", _lightViewProj);
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  DrawShapes(_casters);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::MainPass(GLuint target, int width, int height, bool shadows) {
  // The shadow pass leaves its own framebuffer and viewport bound, so both are set again here.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  const engine::Vec4 c = _lighting.clear;
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  UseLitProgram(shadows);
  DrawShapes(_opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent shapes are still tested against the opaque depth, but without writing they cannot
  // cut holes in one another. This state and the blending stay on for what Submit draws next.
  glDepthMask(GL_FALSE);
  DrawShapes(_transparent);
}

void SceneRenderer::UseLitProgram(bool shadows) {
  _program.Use();
  _program.Set("uShadowPass", 0);
  _program.Set("uShadows", shadows ? 1 : 0);
  _program.Set("uViewProj", _view.viewProjection);
  _program.Set("uLightViewProj", _lightViewProj);
  _program.Set("uToLight", _lighting.toLight);
  _program.Set("uSky", _lighting.sky);
  _program.Set("uGround", _lighting.ground);
  _program.Set("uSun", _lighting.sun);
  // Follows the map's current size, which Submit may just have changed, to keep the shader's taps
  // the same number of texels apart.
  _program.Set("uShadowTexel", 1.f / static_cast<float>(_shadowMap.Size()));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _shadowMap.Texture());
  _program.Set("uShadowMap", 0);
}

namespace {

// Screen bounds (normalised device coordinates) of an instance's unit box.
engine::Vec4 NdcBounds(const ShapeInstance& inst, const engine::Mat4& viewProj) {
  const engine::Mat4 mvp = viewProj * glm::make_mat4(inst.model);
  // Starts inside out, so the first corner replaces both the minimum (x, y) and the maximum (z,
  // w).
  engine::Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the number choose the sides: corner 5, binary 101, is (+0.5, -0.5, +0.5).
    const engine::Vec4 p = mvp * engine::Vec4((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                              (corner & 4) ? 0.5f : -0.5f, 1.f);
    b = {std::min(b.x, p.x / p.w), std::min(b.y, p.y / p.w), std::max(b.z, p.x / p.w), std::max(b.w, p.y / p.w)};
  }
  return b;
}

// Boxes that merely touch count as overlapping.
bool Overlap(engine::Vec4 a, engine::Vec4 b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

}  // namespace

// Only the see-through parts that overlap an occluder on screen are staged: the rest can hide
// behind nothing, and a crowd elsewhere costs this pass no vertices.
void SceneRenderer::StageRevealed() {
  _occluderBounds = engine::Vec4(1e9f, 1e9f, -1e9f, -1e9f);
  bool any = false;
  for (const auto& list : _batch.occluders)
    for (const ShapeInstance& inst : list) {
      const engine::Vec4 b = NdcBounds(inst, _view.viewProjection);
      _occluderBounds = {std::min(_occluderBounds.x, b.x), std::min(_occluderBounds.y, b.y),
                         std::max(_occluderBounds.z, b.z), std::max(_occluderBounds.w, b.w)};
      any = true;
    }
  for (std::size_t s = 0; s < ShapeBatch::kShapes; ++s) {
    // Without an occluder these runs are all empty, and RevealPass then returns early.
    _occluders[s] = {_staging.size(), any ? _batch.occluders[s].size() : 0};
    if (any) _staging.insert(_staging.end(), _batch.occluders[s].begin(), _batch.occluders[s].end());
  }
  for (std::size_t s = 0; s < ShapeBatch::kShapes; ++s) {
    const std::size_t first = _staging.size();
    if (any)
      for (const ShapeInstance& inst : _batch.revealed[s])
        if (Overlap(NdcBounds(inst, _view.viewProjection), _occluderBounds)) _staging.push_back(inst);
    // The count is what the filter let through, so it is taken from the growth of the array.
    _revealed[s] = {first, _staging.size() - first};
  }
  for (std::size_t s = 0; s < ShapeBatch::kShapes; ++s) {
    _overSilhouettes[s] = {_staging.size(), any ? _batch.overSilhouettes[s].size() : 0};
    if (any) _staging.insert(_staging.end(), _batch.overSilhouettes[s].begin(), _batch.overSilhouettes[s].end());
  }
}

void SceneRenderer::RevealPass(int width, int height, bool shadows) {
  std::size_t revealed = 0;
  for (const Run& run : _revealed) revealed += run.count;
  if (revealed == 0) return;
  // Clamped to the screen before becoming integers, since an occluder may reach far outside it.
  const engine::Vec4 b = glm::clamp(_occluderBounds, engine::Vec4(-1.f), engine::Vec4(1.f));
  const auto px = [](float ndc, int size) { return static_cast<int>((ndc * 0.5f + 0.5f) * static_cast<float>(size)); };
  const int x0 = px(b.x, width), y0 = px(b.y, height);
  glEnable(GL_SCISSOR_TEST);
  // Bounds of -0.5 to 0.5 on a width of 540 give pixels 135 to 405, so 271 columns; the extra one
  // covers the partly filled far edge.
  glScissor(x0, y0, px(b.z, width) - x0 + 1, px(b.w, height) - y0 + 1);
  // The depth of the occluders alone, then the hidden parts: those lying behind it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  // The occluders' colours are already in the frame, so only their depth is written.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  _program.Use();
  _program.Set("uShadowPass", 0);
  _program.Set("uViewProj", _view.viewProjection);
  DrawShapes(_occluders);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  // Passes only what lies behind the stored depth. Where no occluder was drawn the depth is the
  // cleared maximum, which nothing exceeds, so no silhouette appears there.
  glDepthFunc(GL_GREATER);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawShapes(_revealed);
  // Back to the default comparison, on which the other passes rely.
  glDepthFunc(GL_LESS);
  // Only occluders are in the depth buffer here, so these pass wherever they stand before them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  UseLitProgram(shadows);
  DrawShapes(_overSilhouettes);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace render
