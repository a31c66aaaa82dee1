#pragma once
// What a renderer draws for an object: one lit primitive.
// Looks made of several parts are child objects, each with its own Visual.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/services/visual_registry.h"

namespace engine {

class Visual : public Component {
 public:
  // Unit shapes centred on the origin; `Size` scales them (full extents, y up):
  // Box 1×1×1, Sphere/Capsule/Cylinder/Cone diameter 1 and height 1 (a cone's tip points up),
  // Plane a 1×1 square in xz, Disc a circle of diameter 1 in xz, Ring a flat annulus in xz whose
  // inner radius is `RingInner` of the outer one.
  enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Disc, Ring };

  Visual() = default;
  Visual(Shape shape, Vec4 color, Vec3 size = Vec3(1.f), Vec3 offset = Vec3(0.f));

  Shape GetShape() const { return _shape; }
  void SetShape(Shape shape) { _shape = shape; }
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size) { _size = size; }
  Vec3 Offset() const { return _offset; }
  void SetOffset(Vec3 offset) { _offset = offset; }
  // Rotation of the shape within its object, e.g. a cylinder laid along z for an arrow shaft.
  Quat Tilt() const { return _tilt; }
  void SetTilt(Quat tilt) { _tilt = tilt; }
  float RingInner() const { return _ringInner; }
  void SetRingInner(float fraction);

  // Unlit: drawn in its flat colour, casting no shadow (glows, range circles, effects).
  bool Emissive() const { return _emissive; }
  void SetEmissive(bool emissive) { _emissive = emissive; }
  bool CastsShadows() const { return _castsShadows && !_emissive; }
  void SetCastsShadows(bool casts) { _castsShadows = casts; }

  // What an occluder hides of a see-through visual is drawn over it as a pale silhouette, so the
  // mobs behind the tower stay in sight without the tower fading.
  bool Occluder() const { return _occluder; }
  void SetOccluder(bool occluder) { _occluder = occluder; }
  bool SeenThrough() const { return _seenThrough; }
  void SetSeenThrough(bool seen) { _seenThrough = seen; }
  // Drawn again over those silhouettes: what stands on an occluder (the archer on the tower)
  // stays in sight when a large mob passes behind it.
  bool OverSilhouettes() const { return _overSilhouettes; }
  void SetOverSilhouettes(bool over) { _overSilhouettes = over; }

  // Placement of the shape relative to its object: offset, then tilt, then size.
  Mat4 ShapeMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ActiveSet<Visual>;
  Shape _shape = Shape::Box;
  Vec4 _color{1.f};
  Vec3 _size{1.f};
  Vec3 _offset{0.f};
  Quat _tilt{1.f, 0.f, 0.f, 0.f};
  float _ringInner = 0.85f;
  bool _emissive = false;
  bool _castsShadows = true;
  bool _occluder = false;
  bool _seenThrough = false;
  bool _overSilhouettes = false;
  int _activeSlot = -1;
};

}  // namespace engine
