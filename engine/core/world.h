#pragma once
// The running game: time, the scene manager, the shared services, and the frame in its fixed
// order. There is no process-wide world: a component reaches the services through its own
// (GetWorld().Get<T>()), and code outside any scene through the world it was handed.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(class World& world) : _world(&world) {}

  void Register(int buildIndex, std::string name, SceneBuilder builder);
  // Both take effect at the end of the frame.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Loads at once: the program's first scene, and tests.
  Scene& LoadSceneNow(int buildIndex);
  Scene& LoadSceneNow(const std::string& name);
  bool HasScene(const std::string& name) const;

  Scene* Active() const { return _active.get(); }
  int ActiveBuildIndex() const { return _active ? _active->BuildIndex() : -1; }
  bool LoadPending() const { return _pending >= 0; }
  void ApplyPendingLoad();
  void UnloadActive();

  Callback<Scene&> OnSceneLoaded;

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  const Entry* Lookup(int buildIndex) const;
  const Entry* Lookup(const std::string& name) const;
  Scene& Build(const Entry& e);

  World* _world;
  std::vector<Entry> _entries;
  std::unique_ptr<Scene> _active;
  int _pending = -1;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  SceneManager& Scenes() { return _scenes; }
  Scene* ActiveScene() const { return _scenes.Active(); }

  // Shared services, created on first use unless provided.
  template <class T>
  T& Get();
  template <class T>
  T& Provide(std::unique_ptr<T> service);
  template <class T>
  bool Has() const;

  // One frame: time, starts, physics, navigation, per-frame steps, sequences, tweens and
  // delayed calls, destruction, then a requested scene load. A frame whose game time exceeds
  // the bound runs as equal sub-steps within it, each a whole pass of the order above.
  void Step(float realDelta);
  void StepFrames(int frames, float realDelta);
  // The platform's background and quit events, to the active scene (see Component).
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  int SubSteps(float realDelta) const;

  // Raised at the end of every Step with its real delta: what follows the frames from outside
  // the scene (the sound mix).
  Callback<float> OnStepped;

  static constexpr float kMaxStep = 1.f / 30.f;
  // 0 lets every step be one frame however long (fixtures that count whole frames).
  void SetMaxStep(float seconds) { _maxStep = seconds > 0.f ? seconds : 0.f; }

 private:
  struct Service {
    std::type_index type;
    std::shared_ptr<void> instance;
  };
  void* Find(std::type_index t) const;
  void RunFrame();

  Time _time;
  float _maxStep = kMaxStep;
  std::vector<Service> _services;
  SceneManager _scenes;
};

template <class T>
T& World::Get() {
  if (void* p = Find(std::type_index(typeid(T)))) return *static_cast<T*>(p);
  return Provide<T>(std::make_unique<T>());
}

template <class T>
T& World::Provide(std::unique_ptr<T> service) {
  T& ref = *service;
  std::shared_ptr<T> shared(std::move(service));
  for (auto& s : _services)
    if (s.type == std::type_index(typeid(T))) {
      s.instance = shared;
      return ref;
    }
  _services.push_back({std::type_index(typeid(T)), shared});
  return ref;
}

template <class T>
bool World::Has() const {
  return Find(std::type_index(typeid(T))) != nullptr;
}

}  // namespace engine
