#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale relative to a parent; world values are composed on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *_owner; }

  // Grows with every change of any transform's placement or parent on this thread: caches of
  // world placements (the physics queries' grid) compare it to know that nothing moved.
  static std::uint64_t EditCount() { return _edits; }

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    _localPosition = p;
    ++_edits;
  }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quat q) {
    _localRotation = q;
    ++_edits;
  }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) {
    _localScale = s;
    ++_edits;
  }
  Vec3 LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
  void SetLocalEulerAngles(Vec3 d) { SetLocalRotation(EulerDegrees(d)); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void LookAt(Vec3 worldPoint);

  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* Parent() const { return _parent; }
  // Keeps the world placement when worldPositionStays, like re-parenting in an editor.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return _children; }
  Transform* Find(const std::string& childName) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

 private:
  friend class Scene;
  static inline thread_local std::uint64_t _edits = 0;
  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localPosition{0.f};
  Quat _localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 _localScale{1.f};
};

}  // namespace engine
