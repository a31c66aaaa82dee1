#pragma once
// Where the frame is seen from: the scene's main virtual camera (with its shake), or a default
// view over the origin when a scene has none.
#include "engine/core/scene.h"
#include "engine/math/math.h"

namespace render {

struct View {
  engine::Mat4 view{1.f};
  engine::Mat4 projection{1.f};
  engine::Mat4 viewProjection{1.f};
  engine::Vec3 position{0.f};
  engine::Vec3 right{1.f, 0.f, 0.f};
  engine::Vec3 up{0.f, 1.f, 0.f};
  engine::Vec3 forward{0.f, 0.f, 1.f};
  float halfHeight = 10.f;
  float halfWidth = 10.f;

  static View Of(engine::Scene& scene, float aspect);
  static View Orthographic(engine::Vec3 position, engine::Quat rotation, float size, float aspect,
                           float nearClip, float farClip);
  // Screen pixel (origin top left) of a world point, for tests and input.
  engine::Vec2 ToPixel(engine::Vec3 world, int width, int height) const;
  // Where the ground plane y = 0 meets the line of sight through the view's centre.
  engine::Vec3 GroundFocus() const;
};

}  // namespace render
