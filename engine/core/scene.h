#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/tasks/task.h"

namespace engine {

class World;

// Engine systems that step with the frame, in the fixed order of the frame.
enum class FramePhase { Physics, Navigation, Tweens };

// A scene owns its objects and its systems (physics, navigation, tweens, ...), created on
// first use with Get<T>().
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& GetWorld() const { return *_world; }
  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }
  // Different for every scene built in this process: tells a scene reloaded under the same name
  // from the one before it.
  std::uint64_t Serial() const { return _serial; }
  bool IsBuilding() const { return _building; }
  Container& GetContainer() { return _container; }
  TaskScheduler& Tasks() { return _tasks; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A template is an inactive object built by `recipe`; Instantiate runs the recipe again.
  GameObject& CreateTemplate(std::string name, GameObject::Recipe recipe);
  GameObject& Instantiate(const GameObject& templ, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  template <class T>
  T& Instantiate(const T& templComponent, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Takes effect at the end of the frame (or after `delay` seconds of game time).
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delay);

  GameObject* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  template <class T>
  T* FindComponent() const;
  template <class T>
  std::vector<T*> FindComponents() const;

  template <class T>
  T& Get();
  template <class T>
  T* TryGet() const;
  void AddStep(FramePhase phase, std::function<void(float)> step);

  // Load sequence: builder has run; bind, construct, then enable everything active.
  void FinishLoading();
  // Calls Construct on the components of a copy and its children.
  void ConstructCopy(GameObject& copy);
  // The frame, as the world drives it.
  void RunStarts();
  void RunPhase(FramePhase phase, float deltaTime);
  void RunUpdates();
  void RunTasks() { _tasks.ResumeDue(); }
  void RunDelayedCalls() { _tasks.RunDueDelayed(); }
  void ProcessDestroyed();
  void Unload();
  // The platform events of Component, to every enabled component present when the call begins.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  std::size_t ObjectCount() const { return _objects.size(); }

 private:
  friend class Component;
  friend class GameObject;

  void RegisterEnabled(Component& c);
  void UnregisterEnabled(Component& c);
  void QueueStart(Component& c);
  void DestroyNow(GameObject& o);
  void NotifyDestroy(GameObject& o);
  void DisableForDestroy(GameObject& o);
  void SettleHierarchyOfDestroyed();
  void NotifyDestroyed(GameObject& o);
  void RemoveDestroyedObjects();
  void CompactEnabled();

  World* _world;
  std::string _name;
  int _buildIndex;
  std::uint64_t _serial;
  bool _building = true;
  bool _unloaded = false;
  Container _container;
  TaskScheduler _tasks;

  struct System {
    std::type_index type;
    std::shared_ptr<void> instance;
  };
  std::vector<System> _systems;
  std::vector<std::pair<FramePhase, std::function<void(float)>>> _steps;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _enabled;  // enabled components that step each frame, in order of enabling
  std::size_t _enabledHoles = 0;  // left since the last compaction, as nulls
  std::vector<Component*> _pendingStarts;
  std::vector<GameObject*> _destroyQueue;
  std::vector<GameObject*> _destroyedNow;  // marked destroyed since the last removal
};

template <class T>
T& Scene::Instantiate(const T& templComponent, Vec3 position, Quat rotation, Transform* parent) {
  const GameObject& templ = templComponent.GetGameObject();
  int index = templ.IndexOf(&templComponent);
  GameObject& copy = Instantiate(templ, position, rotation, parent);
  return *static_cast<T*>(copy.Components().at(static_cast<std::size_t>(index)).get());
}

template <class T>
T* Scene::FindComponent() const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && !o->IsDestroyed())
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents() const {
  std::vector<T*> out;
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && !o->IsDestroyed())
      for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class T>
T& Scene::Get() {
  if (T* t = TryGet<T>()) return *t;
  auto instance = std::make_shared<T>(*this);
  T& ref = *instance;
  _systems.push_back({std::type_index(typeid(T)), std::move(instance)});
  return ref;
}

template <class T>
T* Scene::TryGet() const {
  for (auto& s : _systems)
    if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.instance.get());
  return nullptr;
}

}  // namespace engine
