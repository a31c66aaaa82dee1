/*
 * Builds tweens of transforms and floats and hands them to the scene's Tweens runner. Each
 * transform function gives a reader and a writer to one shared template, which binds them to the
 * target and to its object's life. The reader runs when the tween starts, so a delayed tween
 * departs from wherever its target stands by then. The float versions pass on the caller's getter
 * and setter in the same way.
 */
#include "engine/tween/tween_functions.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

Tweens& TweensOf(Transform& t) { return t.GetGameObject().GetScene().Get<Tweens>(); }

// The writer of a transform tween; `t` stays valid while the object lives, which the tween
// checks before every write.
template <class Read, class Write>
TweenHandle TransformTween(Transform& t, float duration, Read read, Write write) {
  Transform* target = &t;
  return TweensOf(t).Start(t.GetGameObject().LifeOf(), duration, [target, read, write]() {
    // Read once and copied into the writer: every step blends from this fixed value, so rounding
    // does not build up from frame to frame.
    auto from = read(*target);
    return std::function<void(float)>(
        [target, from, write](float progress) { write(*target, from, progress); });
  });
}

}  // namespace

// The end is a case of its own because a + (b - a) can miss b in floats: from 1e8 to 1 the
// difference rounds to -1e8 and the sum is 0. Progress above 1 extrapolates past b, which
// overshooting curves rely on.
float TweenMix(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

Vec3 TweenMix(Vec3 a, Vec3 b, float t) {
  return Vec3(TweenMix(a.x, b.x, t), TweenMix(a.y, b.y, t), TweenMix(a.z, b.z, t));
}

TweenHandle TweenMove(Transform& transform, Vec3 to, float duration) {
  return TransformTween(
      transform, duration, [](Transform& t) { return t.Position(); },
      [to](Transform& t, Vec3 from, float p) { t.SetPosition(TweenMix(from, to, p)); });
}

TweenHandle TweenMoveY(Transform& transform, float to, float duration) {
  return TransformTween(
      transform, duration, [](Transform& t) { return t.Position().y; },
      [to](Transform& t, float from, float p) {
        // Takes the current position at each step and replaces only y, so x and z may be moved by
        // something else meanwhile.
        Vec3 pos = t.Position();
        pos.y = TweenMix(from, to, p);
        t.SetPosition(pos);
      });
}

TweenHandle TweenRotate(Transform& transform, Quat to, float duration) {
  // The last step writes `to` as given, even if slerp was heading for its negation, which is the
  // same rotation.
  return TransformTween(
      transform, duration, [](Transform& t) { return t.Rotation(); },
      [to](Transform& t, Quat from, float p) {
        // glm::slerp takes the shorter arc, flipping the sign of `to` when needed.
        t.SetRotation(p == 1.f ? to : glm::normalize(glm::slerp(from, to, p)));
      });
}

TweenHandle TweenRotate(Transform& transform, Vec3 toEulerDegrees, float duration) {
  // As a single quaternion the turn loses its winding: 270 degrees about one axis runs as 90 the
  // other way.
  return TweenRotate(transform, EulerDegrees(toEulerDegrees), duration);
}

TweenHandle TweenScale(Transform& transform, Vec3 to, float duration) {
  return TransformTween(
      transform, duration, [](Transform& t) { return t.LocalScale(); },
      [to](Transform& t, Vec3 from, float p) { t.SetLocalScale(TweenMix(from, to, p)); });
}

TweenHandle TweenFloat(Component& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
  return owner.GetScene().Get<Tweens>().Float(owner.LifeOf(), std::move(getter),
                                               std::move(setter), to, duration);
}

TweenHandle TweenFloat(GameObject& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
  return owner.GetScene().Get<Tweens>().Float(owner.LifeOf(), std::move(getter),
                                               std::move(setter), to, duration);
}

}  // namespace engine
