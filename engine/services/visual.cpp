/*
 * Places a primitive within its object and lists it in the scene's ActiveSet while enabled.
 */
#include "engine/services/visual.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"

namespace engine {

Visual::Visual(Shape shape, Vec4 color, Vec3 size, Vec3 offset)
    : _shape(shape), _color(color), _size(size), _offset(offset) {}

void Visual::SetRingInner(float fraction) { _ringInner = std::clamp(fraction, 0.f, 0.999f); }

Mat4 Visual::ShapeMatrix() const {
  // Applies right to left: size stretches the shape along its own axes before the tilt, and offset
  // is neither scaled nor turned.
  Mat4 m = glm::translate(Mat4(1.f), _offset) * glm::mat4_cast(_tilt);
  return glm::scale(m, _size);
}

void Visual::OnEnable() { GetScene().Get<ActiveSet<Visual>>().Add(this); }
void Visual::OnDisable() { GetScene().Get<ActiveSet<Visual>>().Remove(this); }

}  // namespace engine
