/*
 * Computes each pose from its time alone, keeping nothing between frames. Walk and Idle wrap the
 * time and loop; Attack, Hit and Death clamp it to run once. Rest gives the identity.
 */
#include "render/pose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
constexpr float kPi = 3.14159265f;

// Roll applies first, then pitch, then the move, so both turns are about the origin.
Mat4 Move(Vec3 by, float pitchDegrees = 0.f, float rollDegrees = 0.f) {
  Mat4 m = glm::translate(Mat4(1.f), by);
  m = glm::rotate(m, glm::radians(pitchDegrees), Vec3(1, 0, 0));
  return glm::rotate(m, glm::radians(rollDegrees), Vec3(0, 0, 1));
}

float Fraction(float t) { return t - std::floor(t); }

Mat4 Walk(float t) {
  // The body rises twice per loop but sways once: t = 0.25 and 0.75 both lift by 0.12, rolling 6
  // and -6 degrees.
  const float phase = 2.f * kPi * Fraction(t);
  return Move({0.f, 0.12f * std::abs(std::sin(phase)), 0.f}, 4.f, 6.f * std::sin(phase));
}

// Once-through states hold their last pose past the end.
Mat4 Attack(float t) {
  const float k = std::sin(kPi * std::clamp(t, 0.f, 1.f));
  return Move({0.f, 0.f, 0.45f * k}, 14.f * k);
}

Mat4 Hit(float t) {
  const float k = std::sin(kPi * std::clamp(t, 0.f, 1.f));
  return Move({0.f, 0.f, -0.2f * k}, -12.f * k);
}

Mat4 Death(float t) {
  // The fall is over at t = 0.625 and slows towards the end: at t = 0.3125, k is 0.5, eased 0.75
  // and the roll 67.5 degrees.
  const float k = std::clamp(t * 1.6f, 0.f, 1.f);
  const float eased = 1.f - (1.f - k) * (1.f - k);
  return Move({0.f, 0.f, 0.f}, 0.f, 90.f * eased);
}

Mat4 Idle(float t) {
  const float s = 1.f + 0.025f * std::sin(2.f * kPi * Fraction(t));
  return glm::scale(Mat4(1.f), Vec3(1.f, s, 1.f));
}

}  // namespace

Mat4 PoseFor(engine::Pose pose, float t) {
  switch (pose) {
    case engine::Pose::Walk: return Walk(t);
    case engine::Pose::Strike: return Attack(t);
    case engine::Pose::Flinch: return Hit(t);
    case engine::Pose::Fall: return Death(t);
    case engine::Pose::Breathe: return Idle(t);
    case engine::Pose::Rest: break;
  }
  return Mat4(1.f);
}

}  // namespace render
