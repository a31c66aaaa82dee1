/*
 * Passes changes of a game object's active flag, parent or component list on to the components
 * concerned. Each such change leads to SyncState, which uses ActiveInHierarchy to decide what a
 * component is told; parents are handled before their children.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

// Dead before its components go: they may look at it while they are destroyed.
GameObject::~GameObject() { _life.End(); }

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent())
    if (!t->GetGameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // Under an inactive parent this alters nothing for the components, as ActiveInHierarchy stays
  // false.
  SyncHierarchy();
}

int GameObject::IndexOf(const Component* c) const {
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (_components[i].get() == c) return static_cast<int>(i);
  return -1;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->_gameObject = this;
  Component& ref = *c;
  _components.push_back(std::move(c));
  // Comes last because it can run Awake and OnEnable at once, and they need the owner and the
  // place in the list.
  ref.SyncState();
}

void GameObject::SyncHierarchy() {
  // Index loops: notifications may add components or children.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->SyncState();
  const auto& children = _transform.Children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->GetGameObject().SyncHierarchy();
}

}  // namespace engine
