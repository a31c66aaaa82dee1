/*
 * Keeps a local shape whose sizes are held at zero or more, and works out its world shape on
 * request from the object's current transform. Enabling registers the collider with the scene's
 * Physics and disabling takes it out. In between, each shape setter ends in Reshaped, which marks
 * the query grid of Physics as out of date.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
// The comparison is false for NaN, so NaN becomes 0 just as -2 does.
float NonNegative(float v) { return v > 0.f ? v : 0.f; }
}  // namespace

Collider::Shape Collider::Shape::Sphere(float radius, Vec3 center) {
  Shape s;
  s.type = Type::Sphere;
  s.radius = NonNegative(radius);
  s.center = center;
  return s;
}

Collider::Shape Collider::Shape::Capsule(float radius, float height, Vec3 center) {
  Shape s;
  s.type = Type::Capsule;
  s.radius = NonNegative(radius);
  s.height = NonNegative(height);
  s.center = center;
  return s;
}

Collider::Shape Collider::Shape::Box(Vec3 size, Vec3 center) {
  Shape s;
  s.type = Type::Box;
  s.size = glm::max(size, Vec3(0.f));
  s.center = center;
  return s;
}

Collider::Collider(Shape shape, bool isTrigger) : _isTrigger(isTrigger) { SetShape(shape); }

// Clamps again because a Shape's fields are public and can be filled without the factories.
void Collider::SetShape(const Shape& shape) {
  _shape = shape;
  _shape.radius = NonNegative(shape.radius);
  _shape.height = NonNegative(shape.height);
  _shape.size = glm::max(shape.size, Vec3(0.f));
  Reshaped();
}

void Collider::SetRadius(float radius) {
  _shape.radius = NonNegative(radius);
  Reshaped();
}
void Collider::SetHeight(float height) {
  _shape.height = NonNegative(height);
  Reshaped();
}
void Collider::SetSize(Vec3 size) {
  _shape.size = glm::max(size, Vec3(0.f));
  Reshaped();
}
void Collider::SetCenter(Vec3 center) {
  _shape.center = center;
  Reshaped();
}

void Collider::Reshaped() {
  // A disabled collider has slot -1 and reports nothing; registering raises the generation by
  // itself.
  if (_physics && _slot >= 0) _physics->ShapeChanged();
}

void Collider::OnEnable() {
  _physics = &GetScene().Get<Physics>();
  _physics->Register(*this);
}

void Collider::OnDisable() {
  if (_physics) _physics->Unregister(*this);
}

WorldShape Collider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  // A mirrored object has negative scale, which must not turn sizes negative.
  const Vec3 scale = glm::abs(t.LossyScale());
  WorldShape w;
  w.type = _shape.type;
  w.center = t.TransformPoint(_shape.center);
  switch (_shape.type) {
    case Type::Sphere:
      w.radius = _shape.radius * std::max({scale.x, scale.y, scale.z});
      break;
    case Type::Capsule:
      // Stays upright whatever the object's rotation.
      w.radius = _shape.radius * std::max(scale.x, scale.z);
      // Height includes the caps: radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5. A height
      // below the diameter gives 0, which leaves a sphere.
      w.halfSegment = std::max(0.f, _shape.height * scale.y * 0.5f - w.radius);
      break;
    case Type::Box:
      w.halfExtents = _shape.size * scale * 0.5f;
      w.rotation = t.Rotation();
      break;
  }
  return w;
}

}  // namespace engine
