/*
 * Tests the geometry functions alone, with no world or scene. Small builders make world-space
 * shapes, and two tables list overlaps and ray casts with their expected results, many placed just
 * inside or just outside contact so that a small error flips the answer. One loop per table runs
 * the rows and prints the row's name on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/shapes.h"

namespace {

using engine::Quat;
using engine::ShapeType;
using engine::Vec3;
using engine::WorldShape;

// Sets no type and so relies on a new WorldShape being a sphere.
WorldShape Sphere(Vec3 c, float r) {
  WorldShape s;
  s.center = c;
  s.radius = r;
  return s;
}

// The segment joins the centres of the two caps, so the full height is 2 * (halfSegment + r). With
// r = 0.5 and halfSegment = 1, centred at y = 1, the top is at 2.5.
WorldShape Capsule(Vec3 c, float r, float halfSegment) {
  WorldShape s = Sphere(c, r);
  s.type = ShapeType::Capsule;
  s.halfSegment = halfSegment;
  return s;
}

// Takes half sizes, unlike Shape::Box of a collider. The default quaternion, w first, is no
// rotation.
WorldShape Box(Vec3 c, Vec3 half, Quat rotation = Quat(1.f, 0.f, 0.f, 0.f)) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.center = c;
  s.halfExtents = half;
  s.rotation = rotation;
  return s;
}

struct OverlapCase {
  std::string name;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapesTest, OverlapOfEveryPairOfKindsBothWaysRound) {
  // Turned like this, a box of half size 1 reaches 1.41 along x, but its faces are only 1 away
  // along the diagonals. A sphere at x = 1.6 with radius 0.3 therefore hits the corner, and one at
  // (1.2, 0, 1.2) misses the face; ignoring the rotation would reverse both answers.
  const Quat turned45 = glm::angleAxis(glm::radians(45.f), Vec3(0, 1, 0));
  const Quat tilted30 = glm::angleAxis(glm::radians(30.f), Vec3(0, 0, 1));
  // Corner rows catch tests that treat axes separately: the sphere at (1.3, 1.3, 1.3) is 0.3 off
  // on each axis, less than its radius 0.5, but 0.52 from the corner.
  const std::vector<OverlapCase> cases = {
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"sphere beside capsule wall", Sphere({1.4f, 1, 0}, 0.5f), Capsule({0, 1, 0}, 1, 1), true},
      {"sphere above capsule cap", Sphere({0, 3.4f, 0}, 0.5f), Capsule({0, 1, 0}, 1, 1), true},
      {"sphere clear of capsule cap", Sphere({1.f, 3.2f, 0}, 0.5f), Capsule({0, 1, 0}, 1, 1), false},
      {"capsules side by side", Capsule({0, 0, 0}, 0.5f, 1), Capsule({0.9f, 0.5f, 0}, 0.5f, 1), true},
      {"capsules stacked apart", Capsule({0, 0, 0}, 0.5f, 1), Capsule({0, 3.1f, 0}, 0.5f, 1), false},
      {"capsules stacked touching", Capsule({0, 0, 0}, 0.5f, 1), Capsule({0, 2.9f, 0}, 0.5f, 1), true},
      {"sphere on box face", Sphere({0, 1.4f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
      {"sphere near box corner", Sphere({1.3f, 1.3f, 1.3f}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), false},
      {"sphere by turned box corner", Sphere({1.6f, 0, 0}, 0.3f), Box({0, 0, 0}, {1, 1, 1}, turned45), true},
      {"sphere past turned box face", Sphere({1.2f, 0, 1.2f}, 0.3f), Box({0, 0, 0}, {1, 1, 1}, turned45), false},
      {"capsule standing on box", Capsule({0, 2.4f, 0}, 0.5f, 1), Box({0, 0, 0}, {5, 1, 5}), true},
      {"capsule hovering over box", Capsule({0, 2.6f, 0}, 0.5f, 1), Box({0, 0, 0}, {5, 1, 5}), false},
      {"capsule against box edge", Capsule({1.3f, 1.8f, 0}, 0.5f, 1), Box({0, 0, 0}, {1, 1, 1}), true},
      {"capsule off box edge", Capsule({1.4f, 2.5f, 0}, 0.5f, 1), Box({0, 0, 0}, {1, 1, 1}), false},
      {"capsule by turned box corner", Capsule({1.6f, 0.5f, 0}, 0.3f, 1), Box({0, 0, 0}, {1, 1, 1}, turned45), true},
      {"capsule past turned box face", Capsule({1.2f, 0.5f, 1.2f}, 0.3f, 1), Box({0, 0, 0}, {1, 1, 1}, turned45), false},
      {"capsule under tilted box", Capsule({0, -1.1f, 0}, 0.5f, 0.5f), Box({0, 0, 0}, {2, 0.2f, 2}, tilted30), true},
      {"capsule clear of tilted box", Capsule({0, -1.5f, 0}, 0.5f, 0.5f), Box({0, 0, 0}, {2, 0.2f, 2}, tilted30), false},
      {"boxes apart on a diagonal", Box({0, 0, 0}, {1, 1, 1}, turned45), Box({2.2f, 0, 0}, {0.5f, 1, 0.5f}), false},
      {"boxes crossing", Box({0, 0, 0}, {1, 1, 1}, turned45), Box({1.8f, 0, 0}, {0.5f, 1, 0.5f}), true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(engine::Overlap(c.a, c.b), c.overlap) << c.name;
    // The pair of types may select different code, so swapping the arguments must not change the
    // answer.
    EXPECT_EQ(engine::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

// Distance and normal count only for rows that expect a hit.
struct RayCase {
  std::string name;
  WorldShape shape;
  Vec3 origin, direction;
  float maxDistance;
  bool hit;
  float distance;
  Vec3 normal;
};

TEST(ShapesTest, RayFindsFirstSurfaceAndItsNormal) {
  const Vec3 down(0, -1, 0);
  // "down onto capsule cap" starts at y = 6 above a top at 2.5, hence 3.5. A ray starting inside a
  // shape hits at distance 0; the expected normal there points both away from the centre and
  // against the ray.
  const std::vector<RayCase> cases = {
      {"down onto box top", Box({0, -0.5f, 0}, {10, 0.5f, 10}), {2, 5, 3}, down, 10, true, 5, {0, 1, 0}},
      {"box out of reach", Box({0, -0.5f, 0}, {10, 0.5f, 10}), {2, 12, 3}, down, 10, false, 0, {}},
      {"sideways into box", Box({0, 0, 0}, {1, 1, 1}), {-5, 0, 0}, {1, 0, 0}, 10, true, 4, {-1, 0, 0}},
      {"pointing away from box", Box({0, 0, 0}, {1, 1, 1}), {-5, 0, 0}, {-1, 0, 0}, 10, false, 0, {}},
      {"down onto sphere", Sphere({0, 0, 0}, 1), {0, 4, 0}, down, 10, true, 3, {0, 1, 0}},
      {"past a sphere", Sphere({0, 0, 0}, 1), {1.5f, 4, 0}, down, 10, false, 0, {}},
      {"into capsule wall", Capsule({0, 1, 0}, 0.5f, 1), {-3, 1.5f, 0}, {1, 0, 0}, 10, true, 2.5f, {-1, 0, 0}},
      {"down onto capsule cap", Capsule({0, 1, 0}, 0.5f, 1), {0, 6, 0}, down, 10, true, 3.5f, {0, 1, 0}},
      {"starting inside", Sphere({0, 0, 0}, 1), {0, 0.5f, 0}, down, 10, true, 0, {0, 1, 0}},
  };
  for (const RayCase& c : cases) {
    // Neither start value can match a row that expects a hit, so a cast that returns true without
    // filling them in fails.
    float d = -1.f;
    Vec3 n(0.f);
    const bool hit = engine::RayCast(c.shape, {c.origin, c.direction}, c.maxDistance, d, n);
    ASSERT_EQ(hit, c.hit) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
    // The length of the difference checks all three components at once, and with them the normal's
    // unit length.
    EXPECT_NEAR(glm::length(n - c.normal), 0.f, 1e-4f) << c.name;
  }
}

}  // namespace
