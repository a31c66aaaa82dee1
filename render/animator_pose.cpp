/*
 * Places an object by its world matrix combined with the current pose of its animator; with no
 * animator, or a disabled one, the plain world matrix comes back.
 */
#include "render/animator_pose.h"

#include "engine/anim/animator.h"
#include "render/pose.h"

namespace render {

engine::Mat4 PosedWorldMatrix(const engine::GameObject& object) {
  const engine::Mat4 world = object.GetTransform().LocalToWorld();
  const engine::Animator* animator = object.GetComponentInParent<engine::Animator>();
  if (!animator || !animator->Enabled()) return world;
  const engine::Mat4 pose = PoseFor(animator->CurrentPose(), animator->NormalizedTime());
  const engine::GameObject& root = animator->GetGameObject();
  if (&root == &object) return world * pose;
  // Parts turn about the animated object's origin, not their own.
  const engine::Mat4 rootWorld = root.GetTransform().LocalToWorld();
  // Read from the right: into the root's space, posed there, and back to the world.
  return rootWorld * pose * glm::inverse(rootWorld) * world;
}

}  // namespace render
