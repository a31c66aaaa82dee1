/*
 * Keeps a component's notifications in step with its state. Changes to the enabled flag, the
 * hierarchy or destruction end in SyncState, which works out whether the component should be
 * running and acts only when that differs from _isEnabledNow. Tasks and delayed calls go to the
 * scene with the component as their owner. The scene is reached through _gameObject, which is null
 * until Attach, so a component's constructor cannot use it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::Component() = default;

Component::~Component() { _life.End(); }

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
Scene& Component::GetScene() const { return _gameObject->GetScene(); }
World& Component::GetWorld() const { return GetScene().GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  SyncState();
}

void Component::SyncState() {
  Scene& scene = GetScene();
  bool active = !_destroyed && !scene.IsBuilding() && _gameObject->ActiveInHierarchy() &&
                !_gameObject->IsTemplate();
  // The enabled flag plays no part here: a disabled component on an active object still gets its
  // one Awake.
  if (active && !_awoken) {
    _awoken = true;
    Awake();
    // Awake may have destroyed or deactivated the component, so the state is read again.
    active = !_destroyed && _gameObject->ActiveInHierarchy();
  }
  bool should = active && _enabled;
  if (should == _isEnabledNow) return;
  // Set before the notifications, so that a SetEnabled inside them compares with the new state and
  // a StartTask inside OnDisable is refused.
  _isEnabledNow = should;
  if (should) {
    scene.RegisterEnabled(*this);
    if (!_started) scene.QueueStart(*this);
    OnEnable();
  } else {
    scene.UnregisterEnabled(*this);
    StopAllTasks();
    OnDisable();
  }
}

void Component::Update() { _updates = false; }

void Component::MarkDestroyed() {
  _destroyed = true;
  SyncState();
}

TaskHandle Component::StartTask(Task task) {
  // Like any engine, a disabled component cannot start sequences.
  if (!_isEnabledNow) return {};
  ++_runningTasks;
  return GetScene().Tasks().Start(this, std::move(task));
}

void Component::StopAllTasks() {
  if (_runningTasks == 0) return;
  GetScene().Tasks().StopAll(this);
  _runningTasks = 0;
}

void Component::Invoke(std::function<void()> call, float seconds) {
  GetScene().Tasks().Delay(_life.Token(), seconds, std::move(call), this);
}

void Component::CancelInvokes() { GetScene().Tasks().CancelDelayed(this); }

}  // namespace engine
