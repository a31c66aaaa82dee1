#include "engine/core/world.h"

#include <stdexcept>

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World() : _scenes(*this) { g_current = this; }

World::~World() {
  _scenes.UnloadActive();
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!_services.empty()) _services.pop_back();
  if (g_current == this) g_current = nullptr;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no engine world is running");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

void* World::Find(std::type_index t) const {
  for (auto& s : _services)
    if (s.type == t) return s.instance.get();
  return nullptr;
}

void World::Step(float realDelta) {
  _time.Advance(realDelta);
  if (Scene* scene = _scenes.Active()) {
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
  _scenes.ApplyPendingLoad();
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
