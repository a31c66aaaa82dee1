#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
std::uint64_t g_scenesBuilt = 0;
}

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(&world), _name(std::move(name)), _buildIndex(buildIndex), _serial(++g_scenesBuilt), _tasks(world.GetTime()) {}

Scene::~Scene() {
  Unload();
  _objects.clear();
  _steps.clear();
  // Systems last: components unregister from them while objects go.
  while (!_systems.empty()) _systems.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *_objects.back();
  o._sceneSlot = _objects.size() - 1;
  if (parent) o.GetTransform().SetParent(parent, false);
  return o;
}

GameObject& Scene::CreateTemplate(std::string name, GameObject::Recipe recipe) {
  GameObject& o = CreateObject(std::move(name));
  o._activeSelf = false;
  o._recipe = std::move(recipe);
  o._recipe(o);
  return o;
}

GameObject& Scene::Instantiate(const GameObject& templ, Vec3 position, Quat rotation,
                               Transform* parent) {
  GameObject& o = CreateObject(templ.Name() + "(Clone)");
  o._activeSelf = false;  // no notifications until the copy is whole
  if (parent) o.GetTransform().SetParent(parent, false);
  if (templ.GetRecipe()) templ.GetRecipe()(o);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetRotation(rotation);
  // A copy made while the scene is built is injected with the rest when building ends.
  if (!_building) ConstructCopy(o);
  o.SetActive(true);
  return o;
}

namespace {

bool InTemplate(const GameObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (t->GetGameObject().IsTemplate()) return true;
  return false;
}

void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* child : o.GetTransform().Children()) CollectTree(child->GetGameObject(), out);
}

}  // namespace

void Scene::ConstructCopy(GameObject& copy) {
  std::vector<GameObject*> tree;
  CollectTree(copy, tree);
  for (GameObject* o : tree)
    for (auto& c : o->_components)
      if (c->_construct) c->_construct(_container);
}

void Scene::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _destroyQueue.push_back(&object);
}

void Scene::Destroy(GameObject& object, float delay) {
  GameObject* target = &object;
  _tasks.Delay(object.LifeOf(), delay, [this, target] { Destroy(*target); });
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : _objects)
    if (o->Name() == name && !o->IsDestroyed()) return o.get();
  return nullptr;
}

void Scene::AddStep(FramePhase phase, std::function<void(float)> step) {
  _steps.emplace_back(phase, std::move(step));
}

void Scene::FinishLoading() {
  for (auto& o : _objects)
    for (auto& c : o->_components)
      if (c->_install) c->_install(_container);
  // Bindings are complete (and what they own ready: the record is loaded by its owner) before
  // anything is constructed. A template's objects, its children too, are recipes: their copies
  // are injected instead.
  for (auto& o : _objects) {
    if (InTemplate(*o)) continue;
    for (auto& c : o->_components)
      if (c->_construct) c->_construct(_container);
  }
  _building = false;
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (!o->GetTransform().Parent()) roots.push_back(o.get());
  for (GameObject* r : roots) r->SyncHierarchy();
}

void Scene::RegisterEnabled(Component& c) {
  if (!c._updates) return;
  c._updateSlot = static_cast<int>(_enabled.size());
  _enabled.push_back(&c);
}

void Scene::UnregisterEnabled(Component& c) {
  if (c._updateSlot >= 0) {
    _enabled[static_cast<std::size_t>(c._updateSlot)] = nullptr;
    ++_enabledHoles;
  }
  c._updateSlot = -1;
}

void Scene::QueueStart(Component& c) {
  if (c._startQueued) return;
  c._startQueued = true;
  _pendingStarts.push_back(&c);
}

void Scene::RunStarts() {
  // Starts may enable further components; those start in this same pass.
  for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
    Component* c = _pendingStarts[i];
    c->_startQueued = false;
    if (c->_started || !c->_isEnabledNow) continue;
    c->_started = true;
    c->Start();
  }
  _pendingStarts.clear();
}

void Scene::RunPhase(FramePhase phase, float deltaTime) {
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    if (_steps[i].first != phase) continue;
    // A step may create a system whose registration moves the vector under the running step.
    auto step = _steps[i].second;
    step(deltaTime);
  }
}

void Scene::RunUpdates() {
  const std::size_t present = _enabled.size();
  for (std::size_t i = 0; i < present; ++i) {
    Component* c = _enabled[i];
    if (!c || !c->_started) continue;
    c->Update();
    // Read through the list: the update may have destroyed or disabled the component.
    if (_enabled[i] == c && !c->_updates) UnregisterEnabled(*c);
  }
  // Holes are skipped until they are a quarter of the list: compacting then costs in
  // proportion to what was disabled, not to everything enabled.
  if (_enabledHoles * 4 > _enabled.size()) CompactEnabled();
}

void Scene::CompactEnabled() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < _enabled.size(); ++r) {
    if (!_enabled[r]) continue;
    _enabled[r]->_updateSlot = static_cast<int>(w);
    _enabled[w++] = _enabled[r];
  }
  _enabled.resize(w);
  _enabledHoles = 0;
}

void Scene::NotifyDestroy(GameObject& o) {
  if (o._destroyed) return;
  DisableForDestroy(o);  // every disable notification of the subtree comes first
  NotifyDestroyed(o);
}

void Scene::DisableForDestroy(GameObject& o) {
  o._destroyed = true;
  _destroyedNow.push_back(&o);
  o._destroyRequested = true;
  for (auto& c : o._components) c->MarkDestroyed();
  for (Transform* child : o.GetTransform().Children()) DisableForDestroy(child->GetGameObject());
}

void Scene::NotifyDestroyed(GameObject& o) {
  for (auto& c : o._components) {
    if (c->_awoken) c->OnDestroy();
    c->CancelInvokes();
    c->_life.End();
  }
  o._life.End();
  for (Transform* child : o.GetTransform().Children()) NotifyDestroyed(child->GetGameObject());
}

void Scene::DestroyNow(GameObject& o) {
  if (o._destroyed) return;
  if (Transform* p = o.GetTransform().Parent()) {
    std::erase(p->_children, &o.GetTransform());
    o.GetTransform()._parent = nullptr;
  }
  NotifyDestroy(o);
}

void Scene::ProcessDestroyed() {
  if (_destroyQueue.empty()) return;
  // Destruction notifications may queue more destruction.
  for (std::size_t i = 0; i < _destroyQueue.size(); ++i) DestroyNow(*_destroyQueue[i]);
  _destroyQueue.clear();
  SettleHierarchyOfDestroyed();
  std::erase_if(_pendingStarts, [](Component* c) { return c->_destroyed; });
  RemoveDestroyedObjects();
}

void Scene::SettleHierarchyOfDestroyed() {
  // Handlers may have re-parented objects during the notifications: whatever now hangs below a
  // destroyed object goes with it (and joins the list), and a destroyed object leaves a
  // surviving parent.
  for (std::size_t i = 0; i < _destroyedNow.size(); ++i) {
    const std::vector<Transform*> children = _destroyedNow[i]->GetTransform().Children();
    for (Transform* child : children)
      if (!child->GetGameObject()._destroyed) NotifyDestroy(child->GetGameObject());
  }
  for (GameObject* o : _destroyedNow) {
    Transform& t = o->GetTransform();
    if (t._parent && !t._parent->GetGameObject()._destroyed) {
      std::erase(t._parent->_children, &t);
      t._parent = nullptr;
    }
  }
}

// Only the part of the list from the first destroyed object on moves up; objects made from
// templates die young, so that part is mostly the recent end.
void Scene::RemoveDestroyedObjects() {
  if (_destroyedNow.empty()) return;
  std::size_t first = _objects.size();
  for (const GameObject* o : _destroyedNow) first = std::min(first, o->_sceneSlot);
  _destroyedNow.clear();
  std::size_t w = first;
  for (std::size_t r = first; r < _objects.size(); ++r) {
    if (_objects[r]->_destroyed) continue;
    if (w != r) _objects[w] = std::move(_objects[r]);
    _objects[w]->_sceneSlot = w;
    ++w;
  }
  _objects.resize(w);
}

namespace {
template <class Call>
void ToEnabledComponents(const std::vector<std::unique_ptr<GameObject>>& objects, Call call) {
  std::vector<Ref<Component>> present;
  for (auto& o : objects)
    if (o->ActiveInHierarchy() && !o->IsDestroyed())
      for (auto& c : o->Components())
        if (c->IsActiveAndEnabled()) present.emplace_back(*c);
  for (Ref<Component>& c : present)
    if (c && c->IsActiveAndEnabled()) call(*c);
}
}  // namespace

void Scene::NotifyApplicationPause(bool paused) {
  ToEnabledComponents(_objects, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::NotifyApplicationQuit() {
  ToEnabledComponents(_objects, [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Unload() {
  if (_unloaded) return;
  _unloaded = true;
  // Index loops: notifications may still create objects, which go the same way.
  for (std::size_t i = 0; i < _objects.size(); ++i)
    if (!_objects[i]->GetTransform().Parent()) NotifyDestroy(*_objects[i]);
  for (std::size_t i = 0; i < _objects.size(); ++i) NotifyDestroy(*_objects[i]);
  _destroyedNow.clear();
  _pendingStarts.clear();
  _enabled.clear();
  _enabledHoles = 0;
}

}  // namespace engine
