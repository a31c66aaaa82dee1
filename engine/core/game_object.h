/*
 * Defines a scene object, which owns its components, with templates to add components and find
 * them by type. AddComponent builds the component, records its construct and install hooks and
 * then attaches it, which may run its first notifications before the call returns. The searches
 * use dynamic_cast, so asking for a base class finds derived components too, and they return plain
 * pointers to components the object still owns.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"

namespace engine {

class Scene;

class GameObject {
 public:
  using Recipe = std::function<void(GameObject&)>;

  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene& GetScene() const { return *_scene; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  const Life& LifeOf() const { return _life.Token(); }

  // This object's own flag alone; ActiveInHierarchy also asks each parent up to the root.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Having a recipe is what makes an object a template, and SyncState keeps a template's
  // components from waking.
  bool IsTemplate() const { return static_cast<bool>(_recipe); }
  bool IsDestroyed() const { return _destroyRequested; }
  // Rises with creation among the scene's living objects (the slots close up, the order stays).
  std::size_t SceneOrder() const { return _sceneSlot; }

  template <class T, class... A>
  T& AddComponent(A&&... args);

  // Gives the first match in list order, or null; GetComponents gives them all.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  int IndexOf(const Component* c) const;
  // Builds children and components of a new object; set on templates.
  const Recipe& GetRecipe() const { return _recipe; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> c);
  // The new parent may be active where the old one was not, so the whole subtree is checked again.
  void OnParentChanged() { SyncHierarchy(); }
  void SyncHierarchy();

  Scene* _scene;
  std::string _name;
  Transform _transform;
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  bool _destroyed = false;
  std::size_t _sceneSlot = 0;  // where the scene keeps it in its list of objects
  Lifetime _life;
  // Declared after _transform and _life, so it is destroyed before them and a component's
  // destructor can still reach both.
  std::vector<std::unique_ptr<Component>> _components;
  Recipe _recipe;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *owned;
  // Each hook is set only for a type with the matching method. It holds the component by
  // reference, which stays valid when the unique_ptr is moved, as the component itself stays where
  // it is on the heap.
  if constexpr (HasConstruct<T>) {
    ref._construct = [&ref](const Container& c) { detail::CallConstruct(ref, &T::Construct, c); };
  }
  if constexpr (HasInstallBindings<T>) {
    ref._install = [&ref](Container& c) { ref.InstallBindings(c); };
  }
  // After the hooks are set, since notifications can run inside Attach.
  Attach(std::move(owned));
  return ref;
}

// Defined here because it needs the full GameObject, which component.h only declares ahead of
// Component.
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Looks at the object itself, then through each child's whole subtree before the next child.
  // Everything below an inactive object is inactive too, so without includeInactive that branch
  // yields nothing.
  if (includeInactive || ActiveInHierarchy())
    if (T* t = GetComponent<T>()) return t;
  for (Transform* child : _transform.Children())
    if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || ActiveInHierarchy())
    for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : _transform.Children())
    for (T* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at the object itself and takes no account of active flags.
  for (const Transform* t = &_transform; t; t = t->Parent())
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
