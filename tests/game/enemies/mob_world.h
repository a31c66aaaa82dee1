#pragma once
// The tower fixture plus mob templates of each kind, with a ground box on the "Ground" layer.
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "game/enemies/explosive_mob.h"
#include "game/enemies/melee_mob.h"
#include "game/enemies/mob.h"
#include "game/enemies/mob_animator.h"
#include "game/enemies/shooting_mob.h"
#include "game/scenes/game_scene.h"
#include "tests/game/tower/tower_world.h"

namespace testing_world {

struct Explosion : engine::Component {};

inline Mob::Mob::Setup Stats(float health, float attackSpeed = 1.5f, float speed = 2.5f) {
  Mob::Mob::Setup c;
  c.maxHealth = health;
  c.damage = 3.f;
  c.attackSpeed = attackSpeed;
  c.speed = speed;
  return c;
}

// Adds agent, animator, mob animator and the kind.
template <class Kind>
Kind& AddMob(engine::GameObject& o, const Mob::Mob::Setup& config) {
  o.AddComponent<engine::NavMeshAgent>();
  o.AddComponent<engine::Animator>();
  auto& animator = o.AddComponent<Mob::MobAnimator>();
  engine::GameObject& probe = o.GetScene().CreateObject("probe", &o.GetTransform());
  probe.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  animator.Configure({.dieRayOrigin = &probe});
  Kind& mob = o.AddComponent<Kind>();
  Mob::Mob::Setup setup = config;
  setup.ice = &o.GetScene().CreateObject("ice", &o.GetTransform());
  mob.Configure(setup);
  // The mob's trigger that meets the tower.
  o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
  o.SetLayer(Scenes::RegisterLayers(o.GetScene().GetWorld()).NameToLayer("Mobs"));
  return mob;
}

}  // namespace testing_world
