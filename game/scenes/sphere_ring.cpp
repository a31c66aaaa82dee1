/*
 * Builds what the abilities show on the tower, all of it parented to the tower so that it moves
 * along. BuildSkillEffects makes one hidden effect for each catalogue row that has a look and
 * hands the list to a TowerSkillView. BuildSphereRing sets eight spheres on a circle and hands
 * them to RotatingSpheres. Sizes follow the tower's body radius and height, so a different tower
 * needs no new numbers here.
 */
#include "game/scenes/sphere_ring.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/services/particle_effect.h"
#include "game/abilities/rotating_spheres.h"
#include "game/abilities/sphere.h"
#include "game/abilities/tower_skill_view.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/skill_bar.h"

namespace Scenes {

namespace {

using Shape = engine::Visual::Shape;
using engine::GameObject;
using engine::Vec3;

// Close enough to the wall that mobs striking the tower stand in the spheres' path.
constexpr float kRingGap = 1.6f;
constexpr float kRingHeight = 1.2f;
// Radius of the collider; the visible sphere is scaled by twice this value, so both have to change
// together.
constexpr float kSphereRadius = 0.6f;

// The ring lies flat: the diameter scales x and z only, and y is the height above the parent's
// origin.
GameObject& AddGlowRing(GameObject& parent, const std::string& name, engine::Vec4 color, float diameter, float y,
                        float inner) {
  GameObject& ring = AddPart(parent, name, Shape::Ring, color, Vec3(diameter, 1.f, diameter), Vec3(0.f, y, 0.f));
  auto* visual = ring.GetComponent<engine::Visual>();
  visual->SetRingInner(inner);
  visual->SetEmissive(true);
  visual->SetCastsShadows(false);
  return ring;
}

// Switched off before its parts are added, so nothing shows until the effect is activated. Being a
// child of the tower, it lets the looks use positions relative to the tower.
GameObject& AddEffect(GameObject& tower, const std::string& name) {
  GameObject& effect = tower.GetScene().CreateObject(name, &tower.GetTransform());
  effect.SetActive(false);
  return effect;
}

void RapidFireLook(GameObject& effect, float r, float h) {
  AddGlowRing(effect, "Inner", Rgb(1.f, 0.55f, 0.15f, 0.9f), r * 2.2f, h + 0.8f, 0.8f);
  AddGlowRing(effect, "Outer", Rgb(1.f, 0.8f, 0.3f, 0.7f), r * 3.f, h + 1.4f, 0.88f);
}

void ShieldLook(GameObject& effect, float r, float h) {
  // The sphere is centred at half the height and 1.9 heights tall, so it reaches from -0.45 h to
  // 1.45 h: its lower part sinks below the base and the rest reads as a dome.
  GameObject& dome = AddPart(effect, "Dome", Shape::Sphere, Rgb(0.45f, 0.75f, 1.f, 0.38f), Vec3(r * 3.2f, h * 1.9f, r * 3.2f),
                             Vec3(0.f, h * 0.5f, 0.f));
  dome.GetComponent<engine::Visual>()->SetCastsShadows(false);
}

void FastRegenerationLook(GameObject& effect, float r, float h) {
  AddGlowRing(effect, "Ground", Rgb(0.3f, 0.9f, 0.35f, 0.85f), r * 3.4f, 0.08f, 0.78f);
  AddGlowRing(effect, "Waist", Rgb(0.5f, 1.f, 0.5f, 0.6f), r * 2.4f, h * 0.5f, 0.85f);
}

void LuckinessLook(GameObject& effect, float r, float h) {
  AddGlowRing(effect, "Band", Rgb(1.f, 0.82f, 0.2f, 0.9f), r * 2.6f, h * 0.75f, 0.82f);
  for (int i = 0; i < 4; ++i) {
    // Angles 45, 135, 225 and 315 degrees. With r = 2 the first star stands at about 2.12 on both
    // x and z, one unit above the top.
    const float a = glm::radians(90.f * static_cast<float>(i) + 45.f);
    AddPart(effect, "Star", Shape::Sphere, Rgb(1.f, 0.9f, 0.4f), Vec3(0.45f),
            Vec3(std::cos(a) * r * 1.5f, h + 1.f, std::sin(a) * r * 1.5f))
        .GetComponent<engine::Visual>()
        ->SetEmissive(true);
  }
}

// What each skill looks like on the tower while it is active, by its row's id in skills.json.
constexpr std::pair<const char*, void (*)(GameObject&, float, float)> kSkillLooks[] = {
    {"RapidFire", RapidFireLook}, {"Shield", ShieldLook}, {"FastRegeneration", FastRegenerationLook},
    {"Luckiness", LuckinessLook}};

}  // namespace

// A skill without a look shows nothing while active.
void BuildSkillEffects(GameObject& tower, ::Tower::TowerSkills& skills, const TowerData& look,
                       const SaveSystem::SkillCatalogue& kinds) {
  ::Tower::TowerSkillView::Setup setup{&skills, {}};
  for (const SaveSystem::SkillDefinition& row : kinds.Rows()) {
    GameObject* effect = nullptr;
    for (const auto& [id, build] : kSkillLooks) {
      if (row.id != id) continue;
      effect = &AddEffect(tower, row.id + "Effect");
      build(*effect, look.bodyRadius, look.height);
    }
    // Pushed even when null: the list needs one entry per row, so that an entry's index stays the
    // row's index.
    setup.effects.push_back(effect);
  }
  tower.AddComponent<::Tower::TowerSkillView>().Configure(setup);
}

void BuildSphereRing(GameObject& tower, const TowerData& look, const AbilityTemplates& templates) {
  engine::Scene& scene = tower.GetScene();
  GameObject& ring = scene.CreateObject("SphereRing", &tower.GetTransform());
  ring.GetTransform().SetLocalPosition({0.f, kRingHeight, 0.f});
  const float radius = look.bodyRadius + kRingGap;
  std::vector<GameObject*> spheres;
  // The slot formula below visits every place once only for eight spheres, giving 0, 4, 2, 6, 1,
  // 5, 3, 7. With more, places would repeat: i = 8 gives slot 2 again. A change of kRingSpheres
  // needs a new formula.
  for (int i = 0; i < kRingSpheres; ++i) {
    // Switched on in the order 0, 4, 2, 6, ...: the first spheres spread round the ring.
    const int slot = (i % 2) * 4 + (i / 2 % 2) * 2 + i / 4;
    const float degrees = 360.f * static_cast<float>(slot) / kRingSpheres;
    GameObject& o = scene.CreateObject("Sphere " + std::to_string(i), &ring.GetTransform());
    // Measured from +z towards +x: i = 2 gets slot 2, 90 degrees, and stands at +x with a heading
    // of 180.
    const float a = glm::radians(degrees);
    o.GetTransform().SetLocalPosition({std::sin(a) * radius, 0.f, std::cos(a) * radius});
    // Facing the way the ring carries it, so its coins fly on along its path.
    o.GetTransform().SetLocalRotation(engine::HeadingRotation(degrees + 90.f));
    o.AddComponent<engine::Collider>(engine::Collider::Shape::Sphere(kSphereRadius), true);
    AddPart(o, "Look", Shape::Sphere, Rgb(0.65f, 0.45f, 1.f), Vec3(kSphereRadius * 2.f), Vec3(0.f))
        .GetComponent<engine::Visual>()
        ->SetEmissive(true);
    auto& particle = o.AddComponent<engine::ParticleEffect>(
        engine::ParticleEffect::Burst{10, Rgb(0.85f, 0.7f, 1.f), Rgb(0.5f, 0.3f, 1.f, 0.f), 4.f, 0.5f, 0.4f, 2.f, 0.3f, 0.05f, 180.f});
    particle.SetPlayOnEnable(false);  // only hits play it
    o.AddComponent<Sphere>().Configure({&particle, templates.damageText, templates.coins});
    // Kept in the order of i, not by place on the ring, because that is the order in which they
    // spread out.
    spheres.push_back(&o);
  }
  ring.AddComponent<RotatingSpheres>().Configure(spheres);
}

}  // namespace Scenes
