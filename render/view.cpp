/*
 * Turns a camera pose into a basis and matrices, then maps world points to pixels or the ground.
 * Of picks the pose and passes it to Orthographic, which fills the fields ToPixel and GroundFocus
 * read.
 */
#include "render/view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/services/virtual_camera.h"

namespace render {

using engine::Vec3;

View View::Orthographic(Vec3 position, engine::Quat rotation, float size, float aspect, float nearClip,
                        float farClip) {
  View v;
  v.position = position;
  v.right = rotation * engine::kRight;
  v.up = rotation * engine::kUp;
  v.forward = rotation * engine::kForward;
  // Camera space keeps the game's axes: x right, y up, z into the screen.
  engine::Mat4 world = glm::translate(engine::Mat4(1.f), position) * glm::mat4_cast(rotation);
  v.view = glm::inverse(world);
  // The size is half the visible height: size 10 at aspect 0.5 shows 20 units up and 10 across.
  v.halfHeight = size;
  v.halfWidth = size * aspect;
  v.projection = glm::orthoLH_NO(-v.halfWidth, v.halfWidth, -v.halfHeight, v.halfHeight, nearClip, farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

View View::Of(engine::Scene& scene, float aspect) {
  if (engine::VirtualCamera* cam = engine::VirtualCamera::Main(scene))
    return Orthographic(cam->ViewPosition(), cam->GetTransform().Rotation(), cam->HalfHeight(aspect), aspect,
                        cam->NearClip(), cam->FarClip());
  // Looking down at 45 degrees from (0, 30, -30), the centre of this view meets the ground at the
  // origin.
  const engine::Quat look = engine::LookRotation(Vec3(0.f, -1.f, 1.f));
  return Orthographic(Vec3(0.f, 30.f, -30.f), look, 10.f, aspect, 0.1f, 200.f);
}

engine::Vec2 View::ToPixel(Vec3 world, int width, int height) const {
  engine::Vec4 clip = viewProjection * engine::Vec4(world, 1.f);
  float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
  // Clip y points up and pixel y down, so clip y 1 gives row 0.
  float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height);
  return {x, y};
}

Vec3 View::GroundFocus() const {
  // A level or rising view has no ground ahead, and dividing by a tiny slope would overflow; the
  // point below the camera stands in.
  if (forward.y > -1e-3f) return Vec3(position.x, 0.f, position.z);
  float t = -position.y / forward.y;
  return position + forward * t;
}

}  // namespace render
