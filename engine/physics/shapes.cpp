/*
 * Decides whether two world-space shapes touch and where a ray first meets one. Overlap orders
 * each pair by type, so one helper per combination is enough; RayCast picks a helper by shape and
 * applies the distance limit. Most helpers compare squared distances with squared radii, and a
 * sphere, capsule or ray meeting a box is first moved into the box's frame, where the box is
 * axis-aligned about the origin. Exact contact counts as overlap.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

float Sq(float v) { return v * v; }

// Each column of the matrix is one box axis in world space; summing their absolute values, scaled
// by the half extents, gives the enclosing half size. Half extents (2, 1, 1) turned 90° about y
// give (1, 1, 2).
Vec3 BoxExtent(const WorldShape& b) {
  const glm::mat3 r = glm::mat3_cast(b.rotation);
  Vec3 e(0.f);
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(r[axis]) * b.halfExtents[axis];
  return e;
}

float VerticalSegmentDistSq(const WorldShape& capsule, Vec3 p) {
  // Clamping the height picks the nearest point of the segment. halfSegment must not be negative,
  // since std::clamp needs its lower bound first.
  const float y = std::clamp(p.y, capsule.center.y - capsule.halfSegment,
                             capsule.center.y + capsule.halfSegment);
  return Sq(p.x - capsule.center.x) + Sq(p.y - y) + Sq(p.z - capsule.center.z);
}

Vec3 ToBoxLocal(const WorldShape& box, Vec3 p) {
  return glm::inverse(box.rotation) * (p - box.center);
}

float BoxPointDistSq(Vec3 half, Vec3 local) {
  // Per axis, how far the point lies beyond the face, or 0 within it, so a point inside gets
  // distance 0. Half (1, 1, 1) and local (3, 0, 2) give (2, 0, 1), squared distance 5.
  const Vec3 d = glm::max(glm::abs(local) - half, Vec3(0.f));
  return glm::dot(d, d);
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  const Vec3 d = a.center - b.center;
  return glm::dot(d, d) <= Sq(a.radius + b.radius);
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c) {
  return VerticalSegmentDistSq(c, s.center) <= Sq(s.radius + c.radius);
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b) {
  // Vertical space between the two segments, 0 when their height ranges meet: centres 5 apart with
  // half segments 1 and 2 leave 2.
  const float gap = std::max(0.f, std::abs(a.center.y - b.center.y) - a.halfSegment - b.halfSegment);
  return Sq(a.center.x - b.center.x) + Sq(a.center.z - b.center.z) + Sq(gap) <=
         Sq(a.radius + b.radius);
}

bool SphereBox(const WorldShape& s, const WorldShape& b) {
  return BoxPointDistSq(b.halfExtents, ToBoxLocal(b, s.center)) <= Sq(s.radius);
}

// A box turned only about the vertical axis keeps the capsule's segment vertical in its frame.
bool IsUpright(const Quat& q) { return std::abs(q.x) < 1e-6f && std::abs(q.z) < 1e-6f; }

bool CapsuleUprightBox(const WorldShape& c, const WorldShape& b) {
  const Vec3 local = ToBoxLocal(b, c.center);
  const float dx = std::max(0.f, std::abs(local.x) - b.halfExtents.x);
  const float dz = std::max(0.f, std::abs(local.z) - b.halfExtents.z);
  // The segment stays vertical in this frame, so its half length simply adds to the box's half
  // height.
  const float dy = std::max(0.f, std::abs(local.y) - b.halfExtents.y - c.halfSegment);
  return dx * dx + dy * dy + dz * dz <= Sq(c.radius);
}

// The distance from a point moving along a segment to a box is convex in the segment
// parameter, so a golden-section search finds its minimum.
bool CapsuleBox(const WorldShape& c, const WorldShape& b) {
  if (IsUpright(b.rotation)) return CapsuleUprightBox(c, b);
  const Vec3 p0 = ToBoxLocal(b, c.center - kUp * c.halfSegment);
  const Vec3 p1 = ToBoxLocal(b, c.center + kUp * c.halfSegment);
  const float limit = Sq(c.radius);
  auto dist = [&](float t) { return BoxPointDistSq(b.halfExtents, p0 + (p1 - p0) * t); };
  // The search below probes only between the ends, so the ends themselves are tested here.
  if (dist(0.f) <= limit || dist(1.f) <= limit) return true;
  constexpr float kRatio = 0.61803398875f;
  float lo = 0.f, hi = 1.f;
  // The probes start at about 0.382 and 0.618. With this ratio one old probe lands where the
  // narrowed interval needs one, so each step costs a single new distance.
  float m1 = hi - kRatio * (hi - lo), m2 = lo + kRatio * (hi - lo);
  float f1 = dist(m1), f2 = dist(m2);
  // Forty steps shrink the interval to about 4e-9 of the segment, finer than float can resolve
  // near 1.
  for (int i = 0; i < 40; ++i) {
    // One point within the radius settles the answer; the true minimum is not needed.
    if (f1 <= limit || f2 <= limit) return true;
    // By convexity the minimum cannot lie beyond m2, so that end is cut off. On the first step hi
    // becomes 0.618, m2 becomes 0.382 and the new m1 is 0.236.
    if (f1 < f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - kRatio * (hi - lo);
      f1 = dist(m1);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + kRatio * (hi - lo);
      f2 = dist(m2);
    }
  }
  return std::min(f1, f2) <= limit;
}

// Separating-axis test of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  const Vec3 t = b.center - a.center;
  // Projects both boxes onto the axis; a centre distance larger than the two half lengths together
  // is a gap. The axis need not be unit length, as both sides scale with it.
  auto separated = [&](Vec3 axis) {
    const float len = glm::dot(axis, axis);
    // Nearly parallel edges have a cross product close to zero, which gives no usable direction.
    if (len < 1e-10f) return false;
    float pa = 0.f, pb = 0.f;
    for (int i = 0; i < 3; ++i) {
      pa += std::abs(glm::dot(ra[i], axis)) * a.halfExtents[i];
      pb += std::abs(glm::dot(rb[i], axis)) * b.halfExtents[i];
    }
    // The slack is multiplied by the axis length, so it means the same world distance on every
    // axis.
    return std::abs(glm::dot(t, axis)) > pa + pb + 1e-6f * std::sqrt(len);
  };
  // The face axes come first, then the nine edge pairs. Convex boxes with no gap on any of these
  // axes overlap.
  for (int i = 0; i < 3; ++i)
    if (separated(ra[i]) || separated(rb[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(ra[i], rb[j]))) return false;
  return true;
}

bool RaySphere(Vec3 center, float radius, const Ray& ray, float& t) {
  const Vec3 m = ray.origin - center;
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.f) {
    t = 0.f;
    return true;
  }
  // With a unit direction the hit solves t² + 2bt + c = 0. From 5 units away, aimed at the centre
  // of a sphere of radius 1, b = -5 and c = 24, so t = 5 - 1 = 4.
  const float b = glm::dot(m, ray.direction);
  // The origin is outside by now, so a ray heading away from the centre cannot hit.
  if (b > 0.f) return false;
  const float disc = b * b - c;
  if (disc < 0.f) return false;
  t = -b - std::sqrt(disc);
  return true;
}

bool RayCapsule(const WorldShape& c, const Ray& ray, float& t, Vec3& normal) {
  if (VerticalSegmentDistSq(c, ray.origin) <= Sq(c.radius)) {
    t = 0.f;
    normal = -ray.direction;
    return true;
  }
  float best = INFINITY;
  // Side wall: an infinite vertical cylinder, kept where it lies between the caps.
  const Vec2 o(ray.origin.x - c.center.x, ray.origin.z - c.center.z);
  const Vec2 d(ray.direction.x, ray.direction.z);
  const float a = glm::dot(d, d);
  // A vertical ray has no horizontal motion to divide by; only the end spheres can stop it.
  if (a > 1e-12f) {
    const float b = glm::dot(o, d), cc = glm::dot(o, o) - c.radius * c.radius;
    const float disc = b * b - a * cc;
    if (disc >= 0.f) {
      const float s = (-b - std::sqrt(disc)) / a;
      const float y = ray.origin.y + ray.direction.y * s;
      if (s >= 0.f && std::abs(y - c.center.y) <= c.halfSegment) best = s;
    }
  }
  // Whole spheres are enough: their inner halves lie inside the capsule, so a ray reaching one has
  // already crossed the surface, and the smaller distance wins.
  for (float sign : {-1.f, 1.f}) {
    float s;
    if (RaySphere(c.center + kUp * (sign * c.halfSegment), c.radius, ray, s)) best = std::min(best, s);
  }
  if (!std::isfinite(best)) return false;
  t = best;
  const Vec3 p = ray.origin + ray.direction * t;
  // The normal points away from the nearest segment point: horizontal on the wall, radial on the
  // caps.
  const float y = std::clamp(p.y, c.center.y - c.halfSegment, c.center.y + c.halfSegment);
  const Vec3 n = p - Vec3(c.center.x, y, c.center.z);
  normal = glm::dot(n, n) > 0.f ? glm::normalize(n) : -ray.direction;
  return true;
}

bool RayBox(const WorldShape& box, const Ray& ray, float maxDistance, float& t, Vec3& normal) {
  const Quat inv = glm::inverse(box.rotation);
  const Vec3 o = inv * (ray.origin - box.center), d = inv * ray.direction;
  // The ray is cut to [0, maxDistance], then to the stretch between each pair of faces; tmin is
  // the latest entry and tmax the earliest exit. Rotation keeps lengths, so t also holds in world
  // space.
  float tmin = 0.f, tmax = maxDistance;
  int hitAxis = -1;
  float hitSign = 0.f;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // A ray parallel to these faces either stays between them or misses; dividing by d would be
    // meaningless.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h) return false;
      continue;
    }
    float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
    float sign = -1.f;
    // When the +h face is met first the times change places and the normal points the positive
    // way.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.f;
    }
    // The last face entered is the one hit. From x = -5 along +x with half extent 1, t1 = 4 and t2
    // = 6, giving the normal -x.
    if (t1 > tmin) {
      tmin = t1;
      hitAxis = i;
      hitSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  t = tmin;
  if (hitAxis < 0) {
    normal = -ray.direction;  // started inside
  } else {
    Vec3 local(0.f);
    local[hitAxis] = hitSign;
    normal = box.rotation * local;
  }
  return true;
}

}  // namespace

Aabb WorldShape::Bounds() const {
  Vec3 e(0.f);
  switch (type) {
    case ShapeType::Sphere: e = Vec3(radius); break;
    case ShapeType::Capsule: e = Vec3(radius, halfSegment + radius, radius); break;
    case ShapeType::Box: e = BoxExtent(*this); break;
  }
  return {center - e, center + e};
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  // After this a.type <= b.type, in the enum order Sphere, Capsule, Box, and the cases below rely
  // on it. Reordering the enum would send shapes to the wrong helpers.
  if (a.type > b.type) return Overlap(b, a);
  switch (a.type) {
    case ShapeType::Sphere:
      if (b.type == ShapeType::Sphere) return SphereSphere(a, b);
      if (b.type == ShapeType::Capsule) return SphereCapsule(a, b);
      return SphereBox(a, b);
    case ShapeType::Capsule:
      if (b.type == ShapeType::Capsule) return CapsuleCapsule(a, b);
      return CapsuleBox(a, b);
    case ShapeType::Box: return BoxBox(a, b);
  }
  return false;
}

bool OverlapsSphere(const WorldShape& shape, Vec3 center, float radius) {
  // A new WorldShape is a sphere by default, so centre and radius suffice.
  WorldShape s;
  s.center = center;
  s.radius = radius;
  return Overlap(s, shape);
}

// distance is written only on a hit, but normal may change even when the result is false, so read
// it only after true.
bool RayCast(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance,
             Vec3& normal) {
  float t = 0.f;
  bool hit = false;
  switch (shape.type) {
    case ShapeType::Sphere:
      hit = RaySphere(shape.center, shape.radius, ray, t);
      if (hit) {
        const Vec3 n = ray.origin + ray.direction * t - shape.center;
        normal = (t > 0.f && glm::dot(n, n) > 0.f) ? glm::normalize(n) : -ray.direction;
      }
      break;
    case ShapeType::Capsule: hit = RayCapsule(shape, ray, t, normal); break;
    case ShapeType::Box: hit = RayBox(shape, ray, maxDistance, t, normal); break;
  }
  // The sphere and capsule helpers know no limit, so it is applied here.
  if (!hit || t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
