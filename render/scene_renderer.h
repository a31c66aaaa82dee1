#pragma once
// Draws the 3D part of any scene from its engine data: visuals (lit, instanced per primitive,
// shadowed when asked) and particles, seen through the scene's main virtual camera.
#include "render/gl.h"

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "render/gl_program.h"
#include "render/particle_renderer.h"
#include "render/primitive_meshes.h"
#include "render/shadow_map.h"
#include "render/shape_batch.h"
#include "render/view.h"
#include "render/visual_collector.h"

namespace render {

struct FrameSettings {
  bool shadows = true;
  int qualityLevel = 1;
  int targetFps = 60;
  // Lets the frontend draw the 3D scene at a lower resolution to hold targetFps.
  bool adaptiveScale = false;
  // The share of the frame's resolution this draw runs at (the frontend sets it).
  float sceneScale = 1.f;
};

struct RenderStats {
  int drawCalls = 0;
  bool shadowPass = false;
  std::size_t instances = 0;
  std::size_t particles = 0;
  float renderScale = 1.f;
};

struct Lighting {
  engine::Vec3 toLight = glm::normalize(engine::Vec3(-0.45f, 1.f, -0.35f));
  engine::Vec3 sky{0.62f, 0.66f, 0.74f};
  engine::Vec3 ground{0.36f, 0.34f, 0.3f};
  engine::Vec3 sun{0.62f, 0.58f, 0.5f};
  engine::Vec4 clear{0.55f, 0.77f, 0.9f, 1.f};
};

class SceneRenderer {
 public:
  SceneRenderer();

  // What the frame shows, collected and staged without drawing.
  void Prepare(engine::Scene& scene, int width, int height);
  // Whether what Prepare staged is exactly what the last Prepare did, seen the same way.
  bool SameAsLast() const;
  // Draws what Prepare staged into `target` (a framebuffer of width × height).
  void Submit(GLuint target, int width, int height, const FrameSettings& settings);
  const RenderStats& Stats() const { return _stats; }
  const View& LastView() const { return _view; }
  Lighting& GetLighting() { return _lighting; }

 private:
  // Where each shape's instances lie in the instance buffer.
  struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  using Runs = std::array<Run, ShapeBatch::kShapes>;

  void Stage();
  void Upload();
  void DrawShapes(const Runs& runs);
  void ShadowPass(const View& view);
  void MainPass(GLuint target, int width, int height, bool shadows);
  void UseLitProgram(bool shadows);
  // Silhouettes of the see-through visuals where occluders hide them, within the occluders'
  // rectangle on screen, and what stays over them drawn again.
  void RevealPass(int width, int height, bool shadows);
  void StageRevealed();

  GlProgram _program;
  PrimitiveMeshes _meshes;
  ShadowMap _shadowMap;
  ParticleRenderer _particles;
  VisualCollector _collector;
  ShapeBatch _batch;
  std::vector<ShapeInstance> _staging;
  std::vector<ShapeInstance> _lastStaging;
  engine::Mat4 _lastViewProjection{0.f};
  Runs _casters;      // opaque casters of each shape...
  Runs _opaque;       // ...followed by that shape's opaque non-casters
  Runs _transparent;
  Runs _occluders;
  Runs _revealed;
  Runs _overSilhouettes;
  // The occluders' bounds in normalised device coordinates (min x, min y, max x, max y).
  engine::Vec4 _occluderBounds{0.f};
  Lighting _lighting;
  View _view;
  engine::Mat4 _lightViewProj{1.f};
  RenderStats _stats;
};

}  // namespace render
