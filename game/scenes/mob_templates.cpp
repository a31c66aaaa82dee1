/*
 * Turns a mob's data row into a scene template with its body, behaviour, animation, look and, for
 * a boss, a crown and health bar. BuildMobTemplate registers a builder function, and BuildMob does
 * the work in an order its steps depend on. A table pairs each kind's id with one function for
 * behaviour and one for look, so the shared steps never ask which kind they are building. The root
 * object carries the behaviour and collider, while the visible parts hang under a larger "Look"
 * child.
 */
#include "game/scenes/mob_templates.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/enemies/explosive_mob.h"
#include "game/enemies/melee_mob.h"
#include "game/enemies/mob_animator.h"
#include "game/enemies/mob_hit_flash.h"
#include "game/enemies/mob_sounds.h"
#include "game/enemies/shooting_mob.h"
#include "game/scenes/scene_looks.h"
#include "game/combat/bow.h"
#include "game/ui/boss_health.h"

namespace Scenes {

namespace {

using Shape = engine::Visual::Shape;
using engine::GameObject;
using engine::Vec3;

// Applies to the Look child alone and multiplies with the mob's own scale: a melee body 0.9 wide
// is drawn 1.17 wide at scale 1.
constexpr float kLookScale = 1.3f;

// Walk, strike, flinch and fall.
std::shared_ptr<const engine::AnimatorController> MobController() {
  using engine::Pose;
  // Walk is the only state that loops.
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddState("Walk", 1.f, true, Pose::Walk)
      .AddState("Attack", 0.5f, false, Pose::Strike)
      .AddState("Hit", 0.3f, false, Pose::Flinch)
      .AddState("Death", 1.f, false, Pose::Fall);
  // These three name no source state, only a target and its trigger. MobAnimator depends on the
  // names, so rename them together.
  c->AddTransition({"", "Attack", "Attack"});
  c->AddTransition({"", "Hit", "TakeDamage"});
  c->AddTransition({"", "Death", "Die"});
  // Attack and Hit return to Walk without a trigger. Death has no such line, so a fallen mob does
  // not get up again.
  c->AddTransition({"Attack", "Walk", "", "", true, true});
  c->AddTransition({"Hit", "Walk", "", "", true, true});
  return c;
}

// Parts are placed from the feet up, with y 0 at the ground: the body's centre at 0.75 is half its
// height of 1.5.
void AddMeleeLook(GameObject& o, const MobData& d) {
  AddPart(o, "Body", Shape::Capsule, d.color, Vec3(0.9f, 1.5f, 0.9f), Vec3(0.f, 0.75f, 0.f));
  AddPart(o, "Head", Shape::Sphere, Rgb(0.93f, 0.78f, 0.62f), Vec3(0.55f), Vec3(0.f, 1.75f, 0.f));
  AddPart(o, "Club", Shape::Box, Rgb(0.45f, 0.3f, 0.15f), Vec3(0.18f, 0.18f, 1.1f), Vec3(0.55f, 0.9f, 0.45f));
}

void AddShootingLook(GameObject& o, const MobData& d) {
  AddPart(o, "Body", Shape::Capsule, d.color, Vec3(0.7f, 1.5f, 0.7f), Vec3(0.f, 0.75f, 0.f));
  // Darkens the colour to 80 percent, then adds 0.2 to alpha so that an opaque colour stays
  // opaque: 1 * 0.8 + 0.2 = 1.
  AddPart(o, "Hood", Shape::Cone, d.color * 0.8f + Rgb(0.f, 0.f, 0.f, 0.2f), Vec3(0.6f, 0.6f, 0.6f), Vec3(0.f, 1.8f, 0.f));
}

void AddExplosiveLook(GameObject& o, const MobData& d) {
  AddPart(o, "Bomb", Shape::Sphere, d.color, Vec3(1.2f), Vec3(0.f, 0.65f, 0.f));
  auto& fuse = AddPart(o, "Fuse", Shape::Cone, Rgb(1.f, 0.55f, 0.1f), Vec3(0.25f, 0.45f, 0.25f), Vec3(0.f, 1.4f, 0.f));
  fuse.GetComponent<engine::Visual>()->SetEmissive(true);
}

void AddCrown(GameObject& o) {
  for (int i = 0; i < 3; ++i) {
    // Three cones at x -0.25, 0 and 0.25, above a head centred at 1.75.
    const float x = -0.25f + 0.25f * static_cast<float>(i);
    AddPart(o, "Crown", Shape::Cone, Rgb(1.f, 0.82f, 0.2f), Vec3(0.2f, 0.35f, 0.2f), Vec3(x, 2.2f, 0.f));
  }
}

// A world-space bar on a dark plate that reads on every ground, hung face-on just below the
// boss's feet: above its head it would cover the tower's top and the archer whenever the boss
// stands at the tower, and the damage numbers rise over the head. The canvas units are
// hundredths of the boss's size. World canvases draw over the damage numbers.
void AddBossBar(GameObject& o, ::Mob::Mob& mob, engine::Vec3 rotation) {
  GameObject& canvas = o.GetScene().CreateObject("BossBar", &o.GetTransform());
  canvas.GetTransform().SetLocalPosition({0.f, -0.5f, 0.f});
  // At 0.01 the plate's 440 by 70 units become 4.4 by 0.7 of the boss's size.
  canvas.GetTransform().SetLocalScale(Vec3(0.01f));
  auto& worldCanvas = canvas.AddComponent<engine::Canvas>();
  worldCanvas.SetMode(engine::Canvas::RenderMode::WorldSpace);
  worldCanvas.SetFacesCamera(true);
  auto& plate = canvas.AddComponent<engine::RectTransform>();
  plate.SetSizeDelta({440.f, 70.f});
  // The pivot is the middle of the top edge, so the plate hangs down from its position and a
  // taller plate does not climb over the feet.
  plate.SetPivot({0.5f, 1.f});
  canvas.AddComponent<engine::Image>().SetColor(Rgb(0.08f, 0.06f, 0.08f, 0.85f));
  GameObject& bar = o.GetScene().CreateObject("BossHealthBar", &canvas.GetTransform());
  auto& rect = bar.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With stretched anchors a negative size is an inset: 7 on each side, leaving 426 by 56 of the
  // plate as a dark rim around the bar.
  rect.SetSizeDelta({-14.f, -14.f});
  bar.AddComponent<engine::Image>().SetColor(Rgb(0.9f, 0.18f, 0.2f));
  auto& slider = bar.AddComponent<engine::Slider>();
  // The slider only displays health, so the player cannot drag it. It starts full without telling
  // listeners.
  slider.SetInteractable(false);
  slider.SetValueWithoutNotify(1.f);
  // BossHealth sits on the boss itself and reaches the canvas through a pointer.
  o.AddComponent<BossHealth>().Configure({.canvas = &canvas, .constantRotation = rotation, .mob = &mob, .healthBar = &slider});
}

void AddBow(GameObject& o, const MobTemplateParts& parts, ::Mob::ShootingMob& mob) {
  GameObject& bowObject = o.GetScene().CreateObject("Bow", &o.GetTransform());
  bowObject.GetTransform().SetLocalPosition({0.4f, 1.1f, 0.35f});
  Bow& bow = bowObject.AddComponent<Bow>();
  Bow::Setup stages;
  // One frame for each stage of drawing the bow, with pulls of 0, 0.12 and 0.24. The depth grows
  // by the pull and the centre moves back by half of it, so the front face stays at 0.04 while the
  // back goes from -0.04 to -0.28. The order of the list is the order of the stages.
  for (int stage = 0; stage < 3; ++stage) {
    const float pull = 0.12f * static_cast<float>(stage);
    auto& frame = AddPart(bowObject, "Stage" + std::to_string(stage), Shape::Box, Rgb(0.5f, 0.32f, 0.14f),
                          Vec3(0.08f, 1.f, 0.08f + pull), Vec3(0.f, 0.f, -pull * 0.5f));
    stages.frames.push_back(&frame);
  }
  bow.Configure(stages);
  GameObject& spawn = o.GetScene().CreateObject("ArrowSpawn", &bowObject.GetTransform());
  // Without an arrow template the mob is not configured at all, so it receives neither the bow nor
  // the spawn point.
  if (parts.mobArrowTemplate) mob.Configure({.arrowTemplate = parts.mobArrowTemplate, .arrowSpawnPoint = &spawn, .bow = &bow});
}

::Mob::Mob& AddMelee(GameObject& o, GameObject&, const MobTemplateParts&) { return o.AddComponent<::Mob::MeleeMob>(); }

::Mob::Mob& AddShooting(GameObject& o, GameObject& look, const MobTemplateParts& parts) {
  // The behaviour goes on the root, the bow on the look, so the bow grows with the drawn body.
  auto& mob = o.AddComponent<::Mob::ShootingMob>();
  AddBow(look, parts, mob);
  return mob;
}

::Mob::Mob& AddExplosive(GameObject& o, GameObject&, const MobTemplateParts& parts) {
  auto& mob = o.AddComponent<::Mob::ExplosiveMob>();
  mob.Configure({.explosionTemplate = parts.explosionTemplate});
  return mob;
}

// A new kind needs one row here; the lookup and the builder pick it up from the table.
constexpr MobKindRow kKinds[] = {
    {"melee", AddMelee, AddMeleeLook},
    {"shooting", AddShooting, AddShootingLook},
    {"explosive", AddExplosive, AddExplosiveLook},
};

// Turns FindMobKind's null into an exception naming the template and the kind, so bad data stops
// the build with a readable message.
const MobKindRow& KindOf(const MobData& d) {
  const MobKindRow* kind = FindMobKind(d.kind);
  if (!kind) throw std::invalid_argument("mob template \"" + d.name + "\": no kind \"" + d.kind + "\"");
  return *kind;
}

void BuildMob(GameObject& o, const MobData& d, bool isBoss, const MobTemplateParts& parts,
              const std::shared_ptr<const engine::AnimatorController>& controller) {
  o.GetTransform().SetLocalScale(Vec3(d.scale));
  o.SetLayer(o.GetScene().GetWorld().Get<engine::Layers>().NameToLayer("Mobs"));
  // The radius is multiplied by the scale here, so a mob of scale 2 steers with radius 1.
  o.AddComponent<engine::NavMeshAgent>().SetRadius(0.5f * d.scale);
  o.AddComponent<engine::Animator>(controller);
  // The animator hears the death even when the kind hides the mob first (an explosive mob).
  auto& animator = o.AddComponent<::Mob::MobAnimator>();
  // A point one unit above the feet, in the mob's own scale, from which the animator casts its ray
  // at death.
  GameObject& probe = o.GetScene().CreateObject("DieRayOrigin", &o.GetTransform());
  probe.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  animator.Configure({.dieRayOrigin = &probe});
  // Drawn larger than the body that collides and steers, so the kinds read at a glance on a
  // phone; the bow rides with the look.
  GameObject& look = o.GetScene().CreateObject("Look", &o.GetTransform());
  // Must be set up before addBehaviour, which may hang parts on the look, as the shooting mob does
  // with its bow.
  look.GetTransform().SetLocalScale(Vec3(kLookScale));
  const MobKindRow& kind = KindOf(d);
  ::Mob::Mob& mob = kind.addBehaviour(o, look, parts);
  // Kept in a variable because the loop below has to tell it from the body's parts.
  auto& ice = AddPart(look, "Ice", Shape::Sphere, Rgb(0.65f, 0.85f, 1.f, 0.55f), Vec3(1.6f, 2.2f, 1.6f), Vec3(0.f, 1.f, 0.f));
  ::Mob::Mob::Setup setup = d.stats;
  // `setup` is a copy, so the data row is left alone and each built mob points at its own ice.
  setup.ice = &ice;
  mob.Configure(setup);
  o.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(0.6f, 2.f, Vec3(0.f, 1.f, 0.f)), true);
  kind.addLook(look, d);
  if (isBoss) AddCrown(look);
  std::vector<engine::Visual*> body;
  // Runs after the behaviour, look and crown have added their parts, so bow and crown are
  // included; a part added to the look later would miss the hit flash. The ice is left out, so it
  // neither flashes nor shows through.
  for (engine::Visual* v : look.GetComponentsInChildren<engine::Visual>(true))
    if (&v->GetGameObject() != &ice) {
      v->SetSeenThrough(true);
      body.push_back(v);
    }
  o.AddComponent<::Mob::MobHitFlash>().Configure({.body = std::move(body)});
  if (isBoss) AddBossBar(o, mob, parts.bossBarRotation);
}

}  // namespace

std::span<const MobKindRow> MobKinds() { return kKinds; }

// The result points into the constant table and stays valid for the whole run.
const MobKindRow* FindMobKind(std::string_view id) {
  for (const MobKindRow& row : kKinds)
    if (id == row.id) return &row;
  return nullptr;
}

::Mob::Mob& BuildMobTemplate(engine::Scene& scene, const MobData& data, bool isBoss, const MobTemplateParts& parts) {
  // Made once per template and shared as const by the mobs built from it.
  auto controller = MobController();
  // A world without sound gets no listeners at all: a headless crowd costs nothing more.
  const bool sound = scene.GetWorld().Has<engine::Audio>();
  // Everything is captured by value, so the builder does not depend on this call's arguments. The
  // pointers inside `parts` are copied as pointers, so the arrow and explosion templates must
  // outlive its use.
  GameObject& templ = scene.CreateTemplate(data.name, [data, isBoss, parts, controller, sound](GameObject& o) {
    BuildMob(o, data, isBoss, parts, controller);
    if (sound) o.AddComponent<::Mob::MobSounds>().Configure({.boss = isBoss});
  });
  // The dereference relies on the builder having added a behaviour, which each row of the table
  // does.
  return *templ.GetComponent<::Mob::Mob>();
}

}  // namespace Scenes
