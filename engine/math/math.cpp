/*
 * Builds and steps rotations and positions on top of glm, keeping no state. Callers pass and
 * receive degrees; one factor converts to and from radians. RotateTowards takes its gap from
 * AngleDegrees, so both measure the shorter way round.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
}

Quat QuatIdentity() { return Quat(1.f, 0.f, 0.f, 0.f); }

Quat EulerDegrees(Vec3 d) {
  Quat qz = glm::angleAxis(d.z * kDeg, Vec3(0, 0, 1));
  Quat qx = glm::angleAxis(d.x * kDeg, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(d.y * kDeg, Vec3(0, 1, 0));
  return qy * qx * qz;  // z applied first, then x, then y
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of EulerDegrees for the y*x*z composition.
  Mat4 m = glm::mat4_cast(q);
  // This element is -sin x; rounding may push it past 1, where asin gives NaN, hence the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90, y and z turn about one axis, so y takes both: (90, 30, 10) returns about
    // (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float a) {
    float deg = a / kDeg;
    if (deg < 0.f) deg += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360.
    if (deg >= 360.f) deg -= 360.f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return QuatIdentity();
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // Forward runs along up, leaving no sideways axis; straight up with the default up gives +x
  // here.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1), f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float HeadingDegrees(Vec3 d) { return std::atan2(d.x, d.z) / kDeg; }

Quat HeadingRotation(float degrees) { return glm::angleAxis(degrees * kDeg, kUp); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 delta = target - current;
  float dist = glm::length(delta);
  // The zero test prevents dividing by zero when maxDistance is negative.
  if (dist <= maxDistance || dist == 0.f) return target;
  return current + delta / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

float DistanceXZ(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float AngleDegrees(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped.
  float d = std::min(std::abs(glm::dot(a, b)), 1.f);
  return 2.f * std::acos(d) / kDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = AngleDegrees(from, to);
  if (angle <= maxDegrees || angle == 0.f) return to;
  // 90 degrees apart with a limit of 30 gives a third of the way.
  return glm::slerp(from, to, maxDegrees / angle);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Vec3 Rotate(const Quat& q, Vec3 v) { return q * v; }

}  // namespace engine
