/*
 * Builds a small playable scene in code, so tests can drive skills, spheres and the holding bonus
 * without a scene file. The player record comes first: the constructor, Equip(), Upgrade() and
 * Skill() change it before Load() registers Build() as a scene and loads that scene. Build() runs
 * its parts in dependency order, tower, buttons, effects, ring, since later parts take pointers
 * that earlier ones stored in the fields. Tests then advance time with Step() and its relatives,
 * press buttons through Click(), and read results from the fields and accessors.
 */
#pragma once
// A small game-scene fixture for the tower's abilities: a player record, a camera, a tower that
// can shoot (animator, selector, range trigger), one skill button per skill with its recharge
// overlay, the skill effects, a ring of spheres and the holding bonus giver. Set the record up
// before Load(): mana and health maxima are pinned and nothing regenerates unless a test says so.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/services/particle_effect.h"
#include "engine/services/random.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/holding_bonus_giver.h"
#include "game/abilities/rotating_spheres.h"
#include "game/abilities/skill_button.h"
#include "game/abilities/sphere.h"
#include "game/abilities/tower_skill_view.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/melee_mob.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/combat/arrow.h"
#include "game/combat/bow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"
#include "game/tower/tower_animator.h"
#include "game/tower/tower_target_selector.h"
#include "game/tower/tower_world.h"
#include "tests/shipped_kinds.h"

namespace abilities_test {

using UpgradeId = std::string_view;
using SkillType = SaveSystem::PlayerData::SkillType;
// A power of two, so sums of frame times over a power-of-two cooldown are exact.
inline constexpr float kFrame = 1.f / 64.f;
// The enum values double as indices into buttons, overlays and effects, so each one listed here
// must cast to 0 to 3.
inline constexpr std::array<SkillType, 4> kAllSkills{SkillType::RapidFire, SkillType::Shield,
                                                     SkillType::FastRegeneration, SkillType::Luckiness};

// The tower fixture's injection root and value pin serve here too.
using testing_world::Bindings;
using testing_world::FixValue;

// Owns the record and the world, while the raw pointers below refer to objects in the scene and
// stay null until Load(). The scene builder captures `this`, so the fixture has to stay at one
// address once Load() has run.
class AbilitiesWorld {
 public:
  // A fixed seed makes random choices repeat from run to run. With both regenerations at 0, mana
  // and health change by what a test does, so exact values can be compared.
  explicit AbilitiesWorld(float maxMana = 100.f) {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    world.Get<engine::Random>().Seed(5);
    FixValue(Upgrade("MaxMana"), maxMana);
    FixValue(Upgrade("ManaRegeneration"), 0.f);
    FixValue(Upgrade("Regeneration"), 0.f);
    FixValue(Upgrade("CriticalChance"), 0.f);
  }

  // Bought at level 1 with the given cooldown, and equipped (slots as needed).
  SaveSystem::PlayerData::Skill& Equip(SkillType type, float cooldown = 1.f) {
    // The result refers to the record's own skill, so a test can go on editing it before Load().
    // data.LoadGlobalData() replaces the skill objects; fetch the skill again with Skill() after
    // that.
    SaveSystem::PlayerData::Skill& skill = Skill(type);
    skill.Level = 1;
    skill.StartCooldown = cooldown;
    // Equipping needs a free slot: with one slot bought and one skill equipped, 1 <= 1 adds a
    // second. With a slot to spare, none is added.
    if (data.skillSlotsBought <= static_cast<int>(data.equippedSkills.size())) data.AddSkillSlot();
    data.EquipSkill(skill);
    return skill;
  }

  // Call it once per fixture: Build() appends to sphereParts and sphereParticles without clearing
  // them, so a second build would leave the first ring's pointers at the front.
  void Load() {
    world.Scenes().Register(1, "Game", [this](engine::Scene& s) { Build(s); });
    scene = &world.Scenes().LoadSceneNow(1);
  }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  // The 0.5 rounds to the nearest frame: 60 s gives 3840 frames, 0.02 s (1.28 frames) gives 1. The
  // seconds are counted at time scale 1, so at scale 2 a call for 5 s covers 10 s of game time.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  double Now() const { return world.GetTime().GameTime(); }

  SaveSystem::PlayerData::Upgrade& Upgrade(UpgradeId type) { return data.GetUpgrade(type); }
  SaveSystem::PlayerData::Skill& Skill(SkillType type) { return *data.AllSkills().at(type); }
  // Dereferences a pointer that is null before Load(); Widget(), Effect() and Click() need a
  // loaded scene too.
  SkillButton& Button(SkillType type) { return *buttons[static_cast<std::size_t>(type)]; }
  engine::Button& Widget(SkillType type) { return *Button(type).button; }
  engine::GameObject& Effect(SkillType type) { return *effects[static_cast<std::size_t>(type)]; }
  // Goes through the pointer service rather than calling the skill, so a button that is not
  // interactable refuses the press and the result is false.
  bool Click(SkillType type) { return scene->Get<engine::UiPointer>().Click(Widget(type).GetGameObject()); }
  // Steps until the skill's button can be pressed; false after `seconds`.
  bool StepUntilReady(SkillType type, float seconds = 60.f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      // Both conditions matter: a fully recharged button can still be locked for lack of mana.
      // Checking before the step means a button that is ready already costs no frame.
      if (Widget(type).Interactable() && Button(type).Readiness() >= 1.f) return true;
      Step();
    }
    return false;
  }
  int CountObjects(const std::string& name) const {
    int n = 0;
    // Destroyed objects may still be listed in the scene, so they are left out by their flag.
    for (auto& o : scene->Objects()) n += (o->Name() == name && !o->IsDestroyed()) ? 1 : 0;
    return n;
  }

  // A mob that stands where it is put, on the "Mobs" layer, initialised for the tower.
  Mob::MeleeMob& PlaceMob(engine::Vec3 at, float health, float ingotReward = 2.f, float coinReward = 3.f) {
    // Each call makes its own template, which lets mobs differ in health and rewards. The values
    // are captured by copy, and speed 0 keeps the mob where it is placed.
    engine::GameObject& templ = scene->CreateTemplate("mob", [=](engine::GameObject& o) {
      o.AddComponent<engine::NavMeshAgent>();
      Mob::Mob::Config c;
      c.maxHealth = health;
      c.speed = 0.f;
      c.ingotReward = ingotReward;
      c.coinReward = coinReward;
      o.AddComponent<Mob::MeleeMob>().Configure(c);
      o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
      o.SetLayer(Scenes::RegisterLayers(o.GetScene().GetWorld()).NameToLayer("Mobs"));
    });
    auto& mob = scene->Instantiate(*templ.GetComponent<Mob::MeleeMob>(), at, engine::QuatIdentity());
    // Init() takes the tower by reference, so Load() must have run first.
    mob.Init(*tower);
    return mob;
  }

  // The record outlives the world: components read it while the scene unloads.
  engine::MemoryStore store;  // where the record saves
  // Takes a reference to the store in its constructor, so the store has to be declared above it.
  SaveSystem::PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  Tower::Tower* tower = nullptr;
  Tower::TowerSkills* skills = nullptr;
  Bow* bow = nullptr;
  // This array, overlays and effects share one index, the skill's enum value, so entry i of each
  // belongs to the same skill.
  std::array<SkillButton*, 4> buttons{};
  std::array<engine::Image*, 4> overlays{};
  std::array<engine::GameObject*, 4> effects{};
  engine::GameObject* ring = nullptr;
  RotatingSpheres* spheres = nullptr;
  // Runs parallel to sphereParticles: index i in both is the sphere created i-th on the ring.
  std::vector<Sphere*> sphereParts;
  std::vector<engine::ParticleEffect*> sphereParticles;
  HoldingBonusGiver* holdingBonus = nullptr;
  // Eight steps of 45 degrees close the circle; another count needs another angle in BuildRing().
  static constexpr int kSpheres = 8;
  // Where sphere i sits on the ring: heading 45 × i degrees, this far from the tower's axis.
  static constexpr float kRingRadius = 4.f;

 private:
  // Templates and bindings are made before the parts that use them: BuildTower() and BuildRing()
  // take the templates by reference.
  void Build(engine::Scene& s) {
    engine::GameObject& cam = s.CreateObject("camera");
    auto& camera = cam.AddComponent<engine::VirtualCamera>();
    cam.AddComponent<engine::CameraImpulseSource>();
    Arrow& arrow = *s.CreateTemplate("arrow", [](engine::GameObject& o) { o.AddComponent<Arrow>(); })
                        .GetComponent<Arrow>();
    DamageText& text = *s.CreateTemplate("damage", [](engine::GameObject& o) {
                          auto& damage = o.GetScene().CreateObject("damage amount", &o.GetTransform());
                          auto& ingots = o.GetScene().CreateObject("ingots amount", &o.GetTransform());
                          o.AddComponent<DamageText>().SetTexts(damage.AddComponent<engine::Text3D>(),
                                                                ingots.AddComponent<engine::Text3D>(),
                                                                ingots.AddComponent<engine::SpriteRenderer>());
                        }).GetComponent<DamageText>();
    engine::GameObject& coins = s.CreateTemplate("coins", [](engine::GameObject&) {});
    auto& bindings = s.CreateObject("root").AddComponent<Bindings>();
    bindings.data = &data;
    bindings.camera = &camera;
    bindings.arrow = &arrow;
    bindings.damageText = &text;
    BuildTower(s, arrow, text, coins);
    BuildButtons(s);
    BuildEffects(s);
    BuildRing(s, text, coins);
    holdingBonus = &s.CreateObject("holding").AddComponent<HoldingBonusGiver>();
  }

  // Sets tower, skills and bow, which the later build steps read. Configure() comes last because
  // it is handed the value of bow, null until the bow object exists.
  void BuildTower(engine::Scene& s, Arrow& arrow, DamageText& text, engine::GameObject& coins) {
    engine::GameObject& t = s.CreateObject("tower");
    tower = &t.AddComponent<Tower::Tower>();
    skills = &t.AddComponent<Tower::TowerSkills>();
    auto& animator = t.AddComponent<Tower::TowerAnimator>();
    t.AddComponent<Tower::TowerTargetSelector>();
    t.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(1.f, 4.f), false);
    engine::GameObject& archer = s.CreateObject("archer", &t.GetTransform());
    auto& archerAnimator = archer.AddComponent<engine::Animator>();
    engine::GameObject& spawn = s.CreateObject("spawn", &archer.GetTransform());
    spawn.GetTransform().SetLocalPosition({0.f, 6.f, 0.f});
    bow = &s.CreateObject("bow", &archer.GetTransform()).AddComponent<Bow>();
    animator.Setup(archer, archerAnimator, spawn);
    tower->Configure({bow, &arrow, &text, &coins});
  }

  // Fills buttons and overlays by enum value, so the order of kAllSkills does not matter. The
  // widget goes on the object before SkillButton, whose Configure() is not given it.
  void BuildButtons(engine::Scene& s) {
    for (SkillType type : kAllSkills) {
      const auto i = static_cast<std::size_t>(type);
      engine::GameObject& o = s.CreateObject("skill button " + std::to_string(i));
      o.AddComponent<engine::Button>();
      engine::GameObject& overlay = s.CreateObject("overlay", &o.GetTransform());
      overlays[i] = &overlay.AddComponent<engine::Image>();
      overlays[i]->SetFillMethod(engine::Image::FillMethod::Radial360);
      buttons[i] = &o.AddComponent<SkillButton>();
      buttons[i]->Configure({type, overlays[i], tower});
    }
    // Waits until the loop is done, since the list is built from the array's current pointers and
    // would hold nulls earlier.
    skills->Configure({{buttons.begin(), buttons.end()}});
  }

  void BuildEffects(engine::Scene& s) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
      effects[i] = &s.CreateObject("effect " + std::to_string(i));
      // Starting inactive lets a test read an active effect as the sign of a running skill.
      effects[i]->SetActive(false);
    }
    s.CreateObject("view").AddComponent<Tower::TowerSkillView>().Configure({skills, {effects.begin(), effects.end()}});
  }

  // Places the spheres in a circle around the tower, as children of the ring so that they move
  // with it. All eight are handed over, whatever the record's sphere count.
  void BuildRing(engine::Scene& s, DamageText& text, engine::GameObject& coins) {
    ring = &s.CreateObject("ring", &tower->GetTransform());
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kSpheres; ++i) {
      engine::GameObject& o = s.CreateObject("sphere " + std::to_string(i), &ring->GetTransform());
      // Heading 0 points along +z: sphere 0 sits at (0, 0, 4) and sphere 2, at 90 degrees, at (4,
      // 0, 0).
      const float a = glm::radians(45.f * static_cast<float>(i));
      o.GetTransform().SetLocalPosition({std::sin(a) * kRingRadius, 0.f, std::cos(a) * kRingRadius});
      // The extra 90 degrees turn a sphere along the circle instead of outwards: sphere 2 sits at
      // heading 90 and faces heading 180.
      o.GetTransform().SetLocalRotation(engine::HeadingRotation(45.f * static_cast<float>(i) + 90.f));
      o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(0.5f), true);
      auto& particle = o.AddComponent<engine::ParticleEffect>();
      // Without this, enabling a sphere would start its effect, and a playing effect could not be
      // told from a strike.
      particle.SetPlayOnEnable(false);
      auto& sphere = o.AddComponent<Sphere>();
      sphere.Configure({&particle, &text, &coins});
      sphereParts.push_back(&sphere);
      sphereParticles.push_back(&particle);
      objects.push_back(&o);
    }
    spheres = &ring->AddComponent<RotatingSpheres>();
    spheres->Configure(objects);
  }
};

}  // namespace abilities_test
