#pragma once
// A collision volume on a scene object: a sphere, a vertical capsule or a box, solid or a
// trigger. It takes part in physics while it is enabled on an active object.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/shapes.h"

namespace engine {

class Physics;

class Collider : public Component {
 public:
  using Type = ShapeType;

  // Local shape: sizes are scaled by the object's world scale, the center is a local offset.
  struct Shape {
    Type type = Type::Sphere;
    float radius = 0.5f;
    float height = 2.f;  // capsule: full height, caps included
    Vec3 size{1.f};      // box: full edge lengths
    Vec3 center{0.f};

    static Shape Sphere(float radius, Vec3 center = Vec3(0.f));
    static Shape Capsule(float radius, float height, Vec3 center = Vec3(0.f));
    static Shape Box(Vec3 size, Vec3 center = Vec3(0.f));
  };

  explicit Collider(Shape shape = Shape::Sphere(0.5f), bool isTrigger = false);

  void OnEnable() override;
  void OnDisable() override;

  const Shape& GetShape() const { return _shape; }
  void SetShape(const Shape& shape);
  Type Kind() const { return _shape.type; }
  // Negative sizes are taken as 0.
  float Radius() const { return _shape.radius; }
  void SetRadius(float radius);
  float Height() const { return _shape.height; }
  void SetHeight(float height);
  Vec3 Size() const { return _shape.size; }
  void SetSize(Vec3 size);
  Vec3 Center() const { return _shape.center; }
  void SetCenter(Vec3 center);
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

  // The shape where the object stands now.
  WorldShape ComputeWorldShape() const;
  Aabb Bounds() const { return ComputeWorldShape().Bounds(); }

 private:
  friend class Physics;
  void Reshaped();

  Shape _shape;
  bool _isTrigger = false;
  Physics* _physics = nullptr;
  int _slot = -1;
  std::uint32_t _id = 0;
};

}  // namespace engine
