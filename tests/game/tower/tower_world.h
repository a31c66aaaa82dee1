#pragma once
// A small game-scene fixture: a player record, a camera with an impulse source, and a tower
// object carrying the tower, its skills, animator, target selector and range trigger.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/collider.h"
#include "engine/services/random.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/melee_mob.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/combat/arrow.h"
#include "game/combat/arrow_quiver.h"
#include "game/combat/bow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"
#include "game/tower/tower_animator.h"
#include "game/tower/tower_target_selector.h"
#include "tests/shipped_kinds.h"

namespace testing_world {

using UpgradeId = std::string_view;
inline constexpr float kFrame = 1.f / 60.f;

struct Bindings : engine::Component {
  SaveSystem::PlayerData* data = nullptr;
  engine::VirtualCamera* camera = nullptr;
  Arrow* arrow = nullptr;
  DamageText* damageText = nullptr;
  void InstallBindings(engine::Container& c) {
    c.Bind(*data);
    c.Bind(*camera);
    c.Bind(*arrow);
    c.Bind(*damageText);
  }
};

class TowerWorld {
 public:
  // Without the selector the tower's capsule stays a solid body of radius 1 and it never shoots.
  explicit TowerWorld(bool withSelector = true, unsigned seed = 7) : _withSelector(withSelector) {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    world.Get<engine::Random>().Seed(seed);
    world.Scenes().Register(1, "Game", [this](engine::Scene& s) { Build(s); });
    scene = &world.Scenes().LoadSceneNow(1);
  }

  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
  SaveSystem::PlayerData::Upgrade& Upgrade(UpgradeId type) { return data.GetUpgrade(type); }
  void SetLevel(UpgradeId type, int level) { Upgrade(type).Level = level; }
  // The tower's arrows go back to a quiver and are shot again, as in the game.
  ArrowQuiver& UseQuiver() {
    auto& quiver = scene->CreateObject("quiver").AddComponent<ArrowQuiver>();
    quiver.Configure(*arrowTemplate);
    return quiver;
  }

  // The record outlives the world: components read it while the scene unloads.
  engine::MemoryStore store;  // where the record saves
  SaveSystem::PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  engine::VirtualCamera* camera = nullptr;
  engine::CameraImpulseSource* impulse = nullptr;
  Tower::Tower* tower = nullptr;
  Tower::TowerSkills* skills = nullptr;
  Tower::TowerTargetSelector* selector = nullptr;
  Bow* bow = nullptr;
  engine::GameObject* archer = nullptr;
  engine::GameObject* coinsTemplate = nullptr;
  Arrow* arrowTemplate = nullptr;

 private:
  bool _withSelector;
  void Build(engine::Scene& s) {
    engine::GameObject& cam = s.CreateObject("camera");
    camera = &cam.AddComponent<engine::VirtualCamera>();
    impulse = &cam.AddComponent<engine::CameraImpulseSource>();
    Arrow& arrow = *s.CreateTemplate("arrow", [](engine::GameObject& o) { o.AddComponent<Arrow>(); })
                        .GetComponent<Arrow>();
    DamageText& text = *s.CreateTemplate("damage", [](engine::GameObject& o) {
                            o.AddComponent<DamageText>();
                          }).GetComponent<DamageText>();
    coinsTemplate = &s.CreateTemplate("coins", [](engine::GameObject&) {});
    auto& bindings = s.CreateObject("root").AddComponent<Bindings>();
    bindings.data = &data;
    bindings.camera = camera;
    bindings.arrow = &arrow;
    arrowTemplate = &arrow;
    bindings.damageText = &text;

    engine::GameObject& t = s.CreateObject("tower");
    tower = &t.AddComponent<Tower::Tower>();
    skills = &t.AddComponent<Tower::TowerSkills>();
    auto& animator = t.AddComponent<Tower::TowerAnimator>();
    if (_withSelector) selector = &t.AddComponent<Tower::TowerTargetSelector>();
    t.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(1.f, 4.f), false);
    archer = &s.CreateObject("archer", &t.GetTransform());
    auto& archerAnimator = archer->AddComponent<engine::Animator>();
    engine::GameObject& spawn = s.CreateObject("spawn", &archer->GetTransform());
    spawn.GetTransform().SetLocalPosition({0.f, 6.f, 0.f});
    engine::GameObject& bowObject = s.CreateObject("bow", &archer->GetTransform());
    bow = &bowObject.AddComponent<Bow>();
    animator.Setup(*archer, archerAnimator, spawn);
    tower->Configure({bow, &arrow, &text, coinsTemplate});
  }
};

// A mob that stands where it is put, on the "Mobs" layer, initialised for the world's tower.
inline Mob::MeleeMob& PlaceMob(TowerWorld& w, engine::Vec3 at, float health = 1000.f,
                               float coinReward = 1.f) {
  engine::GameObject& templ = w.scene->CreateTemplate("mob", [health, coinReward](engine::GameObject& o) {
    o.AddComponent<engine::NavMeshAgent>();
    Mob::Mob::Config c;
    c.maxHealth = health;
    c.speed = 0.f;
    c.coinReward = coinReward;
    o.AddComponent<Mob::MeleeMob>().Configure(c);
    o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
    o.SetLayer(Scenes::RegisterLayers(o.GetScene().GetWorld()).NameToLayer("Mobs"));
  });
  auto& mob = w.scene->Instantiate(*templ.GetComponent<Mob::MeleeMob>(), at, engine::QuatIdentity());
  mob.Init(*w.tower);
  return mob;
}

// Makes a chance upgrade certain (1) or impossible (0) whatever its level.
inline void FixValue(SaveSystem::PlayerData::Upgrade& upgrade, float value) {
  upgrade.Level = 0;
  upgrade.StartValue = value;
  upgrade.MaxValue = value;
}

}  // namespace testing_world
