#pragma once
// World-space collision shapes and the exact tests between them.
#include "engine/math/math.h"

namespace engine {

struct Aabb {
  Vec3 min{0.f};
  Vec3 max{0.f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

enum class ShapeType { Sphere, Capsule, Box };

// A sphere, a vertical capsule (segment from center - halfSegment·up to center +
// halfSegment·up, swept by radius) or an oriented box (halfExtents about center, turned by
// rotation).
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  Vec3 center{0.f};
  float radius = 0.f;
  float halfSegment = 0.f;
  Vec3 halfExtents{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};

  Aabb Bounds() const;
};

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, -1.f, 0.f};  // unit length
};

bool Overlap(const WorldShape& a, const WorldShape& b);
bool OverlapsSphere(const WorldShape& shape, Vec3 center, float radius);
// Distance along the ray to the first surface point within maxDistance; a ray that starts
// inside a shape hits it at distance 0.
bool RayCast(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance,
             Vec3& normal);

}  // namespace engine
