#pragma once
// 3D helpers in the game's conventions: y up, forward +z (left-handed), Euler angles in degrees
// applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

Quat QuatIdentity();
Quat EulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(const Quat& q);
// Rotation that turns +z towards `forward` with `up` kept as vertical as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Heading about the vertical axis, degrees: 0 faces +z, 90 faces +x.
float HeadingDegrees(Vec3 direction);
Quat HeadingRotation(float degrees);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Distance(Vec3 a, Vec3 b);
float DistanceXZ(Vec3 a, Vec3 b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float AngleDegrees(const Quat& a, const Quat& b);
float Lerp(float a, float b, float t);
float Clamp01(float v);
Vec3 Rotate(const Quat& q, Vec3 v);

}  // namespace engine
