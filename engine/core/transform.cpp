/*
 * Composes world placement by walking up the parent chain on every call; nothing is cached, so the
 * cost grows with depth. World setters convert into the parent's space and store only local
 * values, so moving a parent carries its whole subtree along. A parent link and the matching entry
 * in the parent's child list change together, and changes of placement or parent bump the shared
 * edit counter.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vec3 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  ++_edits;
}

Quat Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat world) {
  _localRotation = _parent ? glm::inverse(_parent->Rotation()) * world : world;
  ++_edits;
}

// Scales multiply axis by axis and rotations between levels are ignored, so below a rotated,
// unevenly scaled parent this is only an approximation.
Vec3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::LookAt(Vec3 worldPoint) { SetRotation(LookRotation(worldPoint - Position())); }

Mat4 Transform::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
               glm::scale(Mat4(1.f), _localScale);
  return _parent ? _parent->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = _localRotation * (local * _localScale) + _localPosition;
  return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: offset, then rotation, then scale. An axis of zero
// scale has no inverse and yields 0 rather than a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  p = glm::inverse(_localRotation) * (p - _localPosition);
  return Vec3(_localScale.x != 0.f ? p.x / _localScale.x : 0.f,
              _localScale.y != 0.f ? p.y / _localScale.y : 0.f,
              _localScale.z != 0.f ? p.z / _localScale.z : 0.f);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  // Read before relinking, since both depend on the old parent. Scale is not compensated, so the
  // world scale may change.
  Vec3 pos = Position();
  Quat rot = Rotation();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  ++_edits;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
  }
  _owner->OnParentChanged();
}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : _children)
    if (c->_owner->Name() == childName) return c;
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& sib = _parent->_children;
  std::erase(sib, this);
  // Clamped after the removal, so the index counts the other siblings: among three children 1 <<
  // 30 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
