#pragma once
// Base of every scene component. The engine calls the notifications below; a component
// overrides those it needs. Timed sequences and delayed calls belong to the component.
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tasks/task.h"

namespace engine {

class Collider;
class Container;
class GameObject;
class Scene;
class Transform;
class World;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Notifications, in the order a component meets them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override this leaves the scene's per-frame list at its first call.
  virtual void Update();
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The platform's own events, told to the enabled components of the active scene: the app
  // goes to the background (a hidden page, a minimised window) or comes back, and the app is
  // about to close (the window closed, SIGTERM, the page going away). Nothing runs after a quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  World& GetWorld() const;
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _isEnabledNow; }
  bool HasStarted() const { return _started; }
  const Life& LifeOf() const { return _life.Token(); }

  TaskHandle StartTask(Task task);
  void StopAllTasks();
  // Calls `call` after `seconds` of game time unless the component is destroyed first;
  // disabling does not cancel it.
  void Invoke(std::function<void()> call, float seconds);
  void CancelInvokes();

 private:
  friend class GameObject;
  friend class Scene;

  void SyncState();
  void MarkDestroyed();

  GameObject* _gameObject = nullptr;
  Lifetime _life;
  bool _enabled = true;
  bool _awoken = false;
  bool _isEnabledNow = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  bool _updates = true;  // false once the base Update ran: the type has none of its own
  int _updateSlot = -1;
  int _runningTasks = 0;
  std::function<void(const Container&)> _construct;
  std::function<void(Container&)> _install;
};

}  // namespace engine

#include "engine/core/game_object.h"
