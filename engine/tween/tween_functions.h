#pragma once
// Tweens of transforms and of any float, reaching the scene's Tweens through their target.
#include <functional>

#include "engine/math/math.h"
#include "engine/tween/tweens.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// World position.
TweenHandle TweenMove(Transform& transform, Vec3 to, float duration);
// World height only.
TweenHandle TweenMoveY(Transform& transform, float to, float duration);
// World rotation, the shortest way round.
TweenHandle TweenRotate(Transform& transform, Quat to, float duration);
TweenHandle TweenRotate(Transform& transform, Vec3 toEulerDegrees, float duration);
// Local scale.
TweenHandle TweenScale(Transform& transform, Vec3 to, float duration);
// Any float the owner holds; the tween dies with the owner.
TweenHandle TweenFloat(Component& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);
TweenHandle TweenFloat(GameObject& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);

// a + (b - a) * t, landing on b exactly when t is 1.
float TweenMix(float a, float b, float t);
Vec3 TweenMix(Vec3 a, Vec3 b, float t);

}  // namespace engine
