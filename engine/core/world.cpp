#include "engine/core/world.h"

#include <cmath>
#include <stdexcept>

namespace engine {

World::World() : _scenes(*this) {}

World::~World() {
  _scenes.UnloadActive();
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!_services.empty()) _services.pop_back();
}

void* World::Find(std::type_index t) const {
  for (auto& s : _services)
    if (s.type == t) return s.instance.get();
  return nullptr;
}

int World::SubSteps(float realDelta) const {
  const float scaled = realDelta * _time.TimeScale();
  if (_maxStep <= 0.f || !(scaled > _maxStep)) return 1;
  // The tolerance keeps a step of exactly twice the bound from becoming three.
  return static_cast<int>(std::ceil(scaled / _maxStep - 1e-4f));
}

// A long step is split so that a game second plays the same in 8 frames as in 60: nothing
// tunnels through a trigger, and waits are rounded up to steps of at most the bound.
void World::Step(float realDelta) {
  // A load asked for between frames (a button pressed, a platform event) replaces the scene
  // before another frame of it plays: a play that was left stays left.
  _scenes.ApplyPendingLoad();
  if (realDelta < 0.f) realDelta = 0.f;
  const int steps = SubSteps(realDelta);
  const float each = realDelta / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    if (i > 0 && _scenes.LoadPending()) break;  // the rest would play a scene about to go
    _time.Advance(each);
    RunFrame();
  }
  _scenes.ApplyPendingLoad();
  OnStepped.Raise(realDelta);
}

void World::RunFrame() {
  Scene* scene = _scenes.Active();
  if (!scene) return;
  const float dt = _time.DeltaTime();
  scene->RunStarts();
  scene->RunPhase(FramePhase::Physics, dt);
  scene->RunPhase(FramePhase::Navigation, dt);
  scene->RunUpdates();
  scene->RunTasks();
  scene->RunPhase(FramePhase::Tweens, dt);
  scene->RunDelayedCalls();
  scene->ProcessDestroyed();
}

void World::NotifyApplicationPause(bool paused) {
  if (Scene* scene = _scenes.Active()) scene->NotifyApplicationPause(paused);
}

void World::NotifyApplicationQuit() {
  if (Scene* scene = _scenes.Active()) scene->NotifyApplicationQuit();
}

void World::StepFrames(int frames, float realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  _entries.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Lookup(int buildIndex) const {
  for (auto& e : _entries)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Lookup(const std::string& name) const {
  for (auto& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::HasScene(const std::string& name) const { return Lookup(name) != nullptr; }

void SceneManager::LoadScene(int buildIndex) {
  if (!Lookup(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  _pending = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
  const Entry* e = Lookup(name);
  if (!e) throw std::out_of_range("no scene named " + name);
  _pending = e->buildIndex;
}

Scene& SceneManager::LoadSceneNow(int buildIndex) {
  const Entry* e = Lookup(buildIndex);
  if (!e) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  return Build(*e);
}

Scene& SceneManager::LoadSceneNow(const std::string& name) {
  const Entry* e = Lookup(name);
  if (!e) throw std::out_of_range("no scene named " + name);
  return Build(*e);
}

void SceneManager::ApplyPendingLoad() {
  if (_pending < 0) return;
  const Entry* e = Lookup(_pending);
  _pending = -1;
  Build(*e);
}

void SceneManager::UnloadActive() {
  if (!_active) return;
  _active->Unload();
  _active.reset();
}

Scene& SceneManager::Build(const Entry& e) {
  UnloadActive();
  _active = std::make_unique<Scene>(*_world, e.name, e.buildIndex);
  e.builder(*_active);
  _active->FinishLoading();
  OnSceneLoaded.Raise(*_active);
  return *_active;
}

}  // namespace engine
