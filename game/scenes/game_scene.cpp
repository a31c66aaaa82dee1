#include "game/scenes/game_scene.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/services/particle_effect.h"
#include "engine/services/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/scenes/arena_framing.h"
#include "game/scenes/game_over_screen.h"
#include "game/scenes/ground_dressing.h"
#include "game/ui/game_over_stats.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/hud.h"
#include "game/scenes/mob_templates.h"
#include "game/scenes/pause_menu_builder.h"
#include "game/scenes/skill_bar.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/session_shop_builder.h"
#include "game/scenes/shop_guide.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/speed_controls.h"
#include "game/scenes/wave_bar.h"
#include "game/session/session.h"
#include "game/startup/analytics_initializer.h"
#include "game/startup/game_installer.h"
#include "game/combat/arrow.h"
#include "game/combat/arrow_quiver.h"
#include "game/combat/bow.h"
#include "game/tower/damage_text.h"
#include "game/tower/damage_text_board.h"
#include "game/tower/target_marker.h"
#include "game/tower/tower.h"
#include "game/tower/tower_animator.h"
#include "game/tower/tower_hit_feedback.h"
#include "game/ui/coin_flight.h"
#include "game/common/sound_names.h"
#include "game/scenes/game_sounds.h"
#include "game/ui/scene_sounds.h"
#include "game/tower/shot_sounds.h"
#include "game/tower/tower_target_selector.h"

namespace Scenes {

namespace {

using Shape = engine::Visual::Shape;
using engine::GameObject;
using engine::Vec3;

struct Templates {
  Arrow* arrow = nullptr;
  Arrow* mobArrow = nullptr;
  DamageText* damageText = nullptr;
  GameObject* coins = nullptr;
  GameObject* explosion = nullptr;
  std::map<std::string, ::Mob::Mob*> mobs;
};

// The play moves the rig from biome to biome; the camera within it is framed to the screen.
engine::VirtualCamera& BuildCamera(engine::Scene& scene, const GameSceneData& data) {
  GameObject& rig = scene.CreateObject("CameraRig");
  rig.GetTransform().SetPosition(data.camera.position);
  GameObject& o = scene.CreateObject("VirtualCamera", &rig.GetTransform());
  o.GetTransform().SetRotation(engine::LookRotation(data.camera.lookAt - data.camera.position));
  auto& camera = o.AddComponent<engine::VirtualCamera>();
  camera.SetOrthographicSize(data.camera.orthographicSize);
  // Narrow screens see the whole spawn ring and the mobs on it, not only the tower's surroundings.
  camera.SetMinHalfWidth(data.session.spawningRadius + 1.5f);
  // The view reaches behind its eye: on a tall narrow screen the lower edge of the (orthographic)
  // view starts below the ground, which would otherwise be clipped away there.
  camera.SetClipPlanes(-80.f, 500.f);
  o.AddComponent<engine::CameraImpulseSource>();
  const Vec3 look = data.camera.lookAt - data.camera.position;
  ArenaFramingSetup framing;
  framing.ringCentre = data.session.biomes.empty() ? look : data.session.biomes[0].zeroPoint - data.camera.position;
  framing.authoredPitchDegrees = glm::degrees(std::atan2(-look.y, std::hypot(look.x, look.z)));
  framing.distance = glm::length(framing.ringCentre);
  framing.ringRadius = data.session.spawningRadius;
  o.AddComponent<ArenaFraming>().Configure(framing);
  return camera;
}

// A patch of ground per biome, told apart by colour, on the layer dying mobs settle on. The
// camera looks at it at a slant, so it reaches far enough to fill the screen at the widest view.
void BuildGround(engine::Scene& scene, const BiomeData& biome, float radius) {
  GameObject& ground = scene.CreateObject("Ground " + biome.name);
  ground.GetTransform().SetPosition(biome.zeroPoint + Vec3(0.f, -0.5f, 0.f));
  ground.SetLayer(scene.GetWorld().Get<engine::Layers>().NameToLayer("Ground"));
  const Vec3 size(radius * 12.f, 1.f, radius * 12.f);
  ground.AddComponent<engine::Collider>(engine::Collider::Shape::Box(size), false);
  AddPart(ground, "Surface", Shape::Box, biome.groundColor, size, Vec3(0.f));
}

// Each biome's props come from a seed of their own, so a biome looks the same in every play.
void BuildGroundDressing(engine::Scene& scene, const BiomeData& biome, std::size_t index, float radius) {
  GameObject& dressing = scene.CreateObject("Dressing " + biome.name);
  dressing.GetTransform().SetPosition(biome.zeroPoint);
  GroundDressingSetup setup;
  setup.biome = biome.name;
  setup.seed = 7919u * static_cast<std::uint32_t>(index + 1);
  // Clear of the spawn ring by more than a tree's crown.
  setup.clearRadius = radius + 3.5f;
  setup.reach = radius * 3.f;
  DressGround(dressing, setup, 0.f);
}

std::vector<Session::Biome> BuildBiomes(engine::Scene& scene, const SessionData& data) {
  std::vector<Session::Biome> biomes;
  for (std::size_t i = 0; i < data.biomes.size(); ++i) {
    const BiomeData& biome = data.biomes[i];
    GameObject& camera = scene.CreateObject("Biome " + biome.name + " Camera");
    camera.GetTransform().SetPosition(biome.virtualCamera);
    GameObject& zero = scene.CreateObject("Biome " + biome.name + " Zero");
    zero.GetTransform().SetPosition(biome.zeroPoint);
    BuildGround(scene, biome, data.spawningRadius);
    BuildGroundDressing(scene, biome, i, data.spawningRadius);
    biomes.push_back({&camera, &zero});
  }
  return biomes;
}

GameObject& BuildBurst(engine::Scene& scene, const std::string& name, engine::ParticleEffect::Burst burst,
                       bool flyToCounter = false) {
  return scene.CreateTemplate(name, [burst, flyToCounter](GameObject& o) {
    auto& effect = o.AddComponent<engine::ParticleEffect>(burst);
    effect.SetDestroyWhenDone(true);
    if (flyToCounter) o.AddComponent<FlyToCounter>();
  });
}

GameObject* FindChild(GameObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.GetTransform().Children())
    if (child->GetGameObject().Name() == name) return &child->GetGameObject();
  return nullptr;
}

// The coins of a kill fly from where it fell into the icon of the coins counter.
void AddCoinFlight(GameObject& hud, engine::VirtualCamera& camera) {
  GameObject* plate = hud.GetScene().Find("CoinsPlate");
  GameObject* icon = plate ? FindChild(*plate, "Icon") : nullptr;
  if (!icon) return;
  hud.AddComponent<CoinFlight>().Configure({icon->GetComponent<engine::RectTransform>(), &camera});
}

struct ArrowLook {
  engine::Vec4 shaft;
  engine::Vec4 trail;
};

// A glowing shaft with a fading streak behind it, in colours far from every biome's ground, so a
// shot can be followed at phone size on grass, sand and snow alike.
Arrow& BuildArrow(engine::Scene& scene, const std::string& name, float speed, GameObject& hit, ArrowLook look,
                  bool releaseSound = false) {
  GameObject& templ = scene.CreateTemplate(name, [speed, &hit, look, releaseSound](GameObject& o) {
    auto& arrow = o.AddComponent<Arrow>();
    if (releaseSound) o.AddComponent<::Tower::ArrowReleaseSound>();
    arrow.SetSpeed(speed);
    arrow.SetHitParticles(&hit);
    const engine::Quat alongZ = glm::angleAxis(glm::radians(90.f), engine::kRight);
    auto& shaft = AddPart(o, "Shaft", Shape::Cylinder, look.shaft, Vec3(0.24f, 2.f, 0.24f), Vec3(0.f));
    shaft.GetComponent<engine::Visual>()->SetTilt(alongZ);
    shaft.GetComponent<engine::Visual>()->SetEmissive(true);
    auto& tip = AddPart(o, "Tip", Shape::Cone, Scenes::Rgb(1.f, 0.9f, 0.45f), Vec3(0.4f, 0.5f, 0.4f), Vec3(0.f, 0.f, 1.2f));
    tip.GetComponent<engine::Visual>()->SetTilt(alongZ);
    tip.GetComponent<engine::Visual>()->SetEmissive(true);
    for (int i = 0; i < 2; ++i) {
      const float k = static_cast<float>(i);
      engine::Vec4 c = look.trail;
      c.a *= 1.f - 0.45f * k;
      auto& trail = AddPart(o, "Trail", Shape::Cylinder, c, Vec3(0.2f - 0.06f * k, 1.6f, 0.2f - 0.06f * k),
                            Vec3(0.f, 0.f, -1.7f - 1.5f * k));
      trail.GetComponent<engine::Visual>()->SetTilt(alongZ);
      trail.GetComponent<engine::Visual>()->SetEmissive(true);
    }
  });
  return *templ.GetComponent<Arrow>();
}

DamageText& BuildDamageText(engine::Scene& scene, bool criticalSound) {
  GameObject& templ = scene.CreateTemplate("DamageText", [criticalSound](GameObject& o) {
    auto& text = o.AddComponent<DamageText>();
    if (criticalSound) o.AddComponent<::Tower::CriticalHitSound>();
    GameObject& damage = o.GetScene().CreateObject("Damage", &o.GetTransform());
    // Warm white and large enough to read at phone size; criticals grow and turn red.
    auto& damageMesh = damage.AddComponent<engine::Text3D>();
    damageMesh.SetFontSize(2.2f);
    damageMesh.SetColor(Rgb(1.f, 0.95f, 0.78f));
    GameObject& ingots = o.GetScene().CreateObject("Ingots", &o.GetTransform());
    ingots.GetTransform().SetLocalPosition({0.4f, -1.5f, 0.f});
    // Large, pale steel-blue and drop-shadowed: the reward reads on grass, sand and snow.
    auto& ingotsMesh = ingots.AddComponent<engine::Text3D>();
    ingotsMesh.SetFontSize(1.5f);
    ingotsMesh.SetColor(Rgb(0.82f, 0.92f, 1.f));
    GameObject& icon = o.GetScene().CreateObject("IngotIcon", &ingots.GetTransform());
    // Clear of the "+" of the amount beside it; the dark rim of the picture stands out on pale ground.
    icon.GetTransform().SetLocalPosition({-2.5f, 0.f, 0.f});
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("ingot");
    sprite.SetColor(Rgb(0.82f, 0.9f, 1.f));
    sprite.SetSize({1.6f, 1.6f});
    text.SetTexts(damageMesh, ingotsMesh, sprite);
  });
  return *templ.GetComponent<DamageText>();
}

engine::Vec3 CameraEulerDegrees(const CameraData& data) {
  return engine::ToEulerDegrees(engine::LookRotation(data.lookAt - data.position));
}

Templates BuildTemplates(engine::Scene& scene, const GameSceneData& data) {
  Templates t;
  GameObject& hit = BuildBurst(scene, "HitParticles", {8, Rgb(1.f, 0.95f, 0.8f), Rgb(1.f, 0.7f, 0.3f, 0.f), 3.f, 0.5f, 0.35f, 6.f, 0.25f, 0.05f, 80.f});
  // Coins jump well clear of the fallen mob, big enough to see at phone size, while others fly
  // to the counter.
  t.coins = &BuildBurst(scene, "Coins", {8, Rgb(1.f, 0.85f, 0.2f), Rgb(1.f, 0.7f, 0.1f, 0.f), 7.f, 0.4f, 0.8f, 14.f, 0.6f, 0.4f, 35.f}, true);
  t.explosion = &BuildBurst(scene, "Explosion", {36, Rgb(1.f, 0.6f, 0.15f), Rgb(0.3f, 0.3f, 0.3f, 0.f), 7.f, 0.6f, 0.7f, 3.f, 0.8f, 0.2f, 180.f});
  // A world without sound gets no listeners at all.
  const bool sound = scene.GetWorld().Has<engine::Audio>();
  t.arrow = &BuildArrow(scene, "Arrow", data.arrowSpeed, hit, {Rgb(1.f, 0.3f, 0.08f), Rgb(1.f, 0.55f, 0.12f, 0.6f)}, sound);
  // The mobs' shots glow violet: told apart from the tower's at a glance.
  t.mobArrow = &BuildArrow(scene, "MobArrow", data.arrowSpeed * 0.5f, hit, {Rgb(0.62f, 0.2f, 0.85f), Rgb(0.75f, 0.4f, 1.f, 0.5f)});
  t.damageText = &BuildDamageText(scene, sound);
  scene.CreateObject("DamageTextBoard").AddComponent<DamageTextBoard>().Configure(*t.damageText, {});
  scene.CreateObject("ArrowQuiver").AddComponent<ArrowQuiver>().Configure(*t.arrow);
  std::set<std::string> bosses;
  for (const WaveData& wave : data.session.waves)
    if (wave.isBossWave) bosses.insert(wave.boss);
  const MobTemplateParts parts{t.mobArrow, t.explosion, CameraEulerDegrees(data.camera)};
  for (const MobData& mob : data.mobs) t.mobs[mob.name] = &BuildMobTemplate(scene, mob, bosses.contains(mob.name), parts);
  return t;
}

std::shared_ptr<const engine::AnimatorController> ArcherController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddState("Wait", 1.f, true, engine::Pose::Breathe).AddState("Attack", 0.5f, false, engine::Pose::Strike);
  c->AddTransition({"", "Attack", "Attack"});
  c->AddTransition({"", "Wait", "Wait"});
  c->AddTransition({"Attack", "Wait", "", "", true, true});
  return c;
}

Bow& BuildBow(GameObject& archer) {
  GameObject& bowObject = archer.GetScene().CreateObject("Bow", &archer.GetTransform());
  bowObject.GetTransform().SetLocalPosition({0.35f, 1.f, 0.4f});
  Bow& bow = bowObject.AddComponent<Bow>();
  for (int stage = 0; stage < 3; ++stage) {
    const float pull = 0.15f * static_cast<float>(stage);
    auto& frame = AddPart(bowObject, "Stage" + std::to_string(stage), Shape::Box, Rgb(0.78f, 0.5f, 0.2f),
                          Vec3(0.14f, 1.3f, 0.14f + pull), Vec3(0.f, 0.f, -pull * 0.5f));
    bow.frames.emplace_back(frame);
  }
  return bow;
}

// The stone of the tower under one "Look" object that can fall at the end without moving the
// tower's own transform, colliders or range. Returns the parts that flash when it is struck.
std::vector<engine::Visual*> AddTowerLook(GameObject& look, const TowerData& d) {
  const float r = d.bodyRadius;
  std::vector<GameObject*> parts;
  parts.push_back(&AddPart(look, "Base", Shape::Cylinder, Rgb(0.62f, 0.6f, 0.57f), Vec3(r * 2.f, d.height, r * 2.f), Vec3(0.f, d.height * 0.5f, 0.f)));
  parts.push_back(&AddPart(look, "Rim", Shape::Cylinder, Rgb(0.52f, 0.5f, 0.48f), Vec3(r * 2.4f, 0.6f, r * 2.4f), Vec3(0.f, d.height, 0.f)));
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.f * static_cast<float>(i));
    parts.push_back(&AddPart(look, "Merlon", Shape::Box, Rgb(0.55f, 0.53f, 0.5f), Vec3(0.6f, 0.7f, 0.6f),
                             Vec3(std::cos(a) * r * 1.05f, d.height + 0.65f, std::sin(a) * r * 1.05f)));
  }
  parts.push_back(&AddPart(look, "Door", Shape::Box, Rgb(0.35f, 0.22f, 0.12f), Vec3(1.f, 1.8f, 0.2f), Vec3(0.f, 0.9f, -r)));
  std::vector<engine::Visual*> stone;
  for (GameObject* part : parts) stone.push_back(part->GetComponent<engine::Visual>());
  // The mobs it hides show through it as silhouettes.
  for (engine::Visual* v : stone) v->SetOccluder(true);
  return stone;
}

GameObject& BuildArcher(GameObject& tower, const TowerData& d) {
  GameObject& archer = tower.GetScene().CreateObject("Archer", &tower.GetTransform());
  archer.GetTransform().SetLocalPosition({0.f, d.height + 0.3f, 0.f});
  // Drawn larger than life so the archer and the bow read on a phone; only the look grows, the
  // point the arrows leave from stays where it was.
  GameObject& look = tower.GetScene().CreateObject("ArcherLook", &archer.GetTransform());
  look.GetTransform().SetLocalScale(Vec3(1.5f));
  AddPart(look, "Body", Shape::Capsule, Rgb(0.2f, 0.42f, 0.85f), Vec3(0.7f, 1.4f, 0.7f), Vec3(0.f, 0.7f, 0.f));
  AddPart(look, "Head", Shape::Sphere, Rgb(0.95f, 0.8f, 0.65f), Vec3(0.5f), Vec3(0.f, 1.65f, 0.f));
  AddPart(look, "Hat", Shape::Cone, Rgb(0.15f, 0.55f, 0.25f), Vec3(0.55f, 0.5f, 0.55f), Vec3(0.f, 2.05f, 0.f));
  return archer;
}

// The range ring is a unit-radius ring: the selector scales it to the range radius.
GameObject& BuildRangeCircle(GameObject& area) {
  auto& circle = AddPart(area, "RangeCircle", Shape::Ring, Rgb(1.f, 1.f, 1.f, 0.6f), Vec3(2.f, 1.f, 2.f), Vec3(0.f, 0.05f, 0.f));
  auto* visual = circle.GetComponent<engine::Visual>();
  visual->SetRingInner(0.96f);
  visual->SetEmissive(true);
  // A dark edge outside the white line keeps the circle visible on pale ground (sand, snow).
  auto& edge = AddPart(circle, "RangeEdge", Shape::Ring, Rgb(0.f, 0.f, 0.f, 0.22f), Vec3(2.1f, 1.f, 2.1f), Vec3(0.f));
  auto* edgeVisual = edge.GetComponent<engine::Visual>();
  edgeVisual->SetRingInner(1.f / 1.05f);
  edgeVisual->SetEmissive(true);
  return circle;
}

// A bright orange ring with a dark rim under the mob the archer aims at: it reads on grass,
// sand and snow alike and never hides the mob.
GameObject& BuildTargetMarker(GameObject& area) {
  auto& marker = AddPart(area, "TargetMarker", Shape::Ring, Rgb(1.f, 0.45f, 0.1f, 0.95f), Vec3(3.4f, 1.f, 3.4f), Vec3(0.f, 0.07f, 0.f));
  auto* visual = marker.GetComponent<engine::Visual>();
  visual->SetRingInner(0.7f);
  visual->SetEmissive(true);
  auto& rim = AddPart(marker, "TargetMarkerRim", Shape::Ring, Rgb(0.f, 0.f, 0.f, 0.35f), Vec3(1.15f, 1.f, 1.15f), Vec3(0.f));
  rim.GetComponent<engine::Visual>()->SetRingInner(0.88f);
  rim.GetComponent<engine::Visual>()->SetEmissive(true);
  marker.SetActive(false);
  return marker;
}

::Tower::Tower& BuildTower(GameObject& area, const GameSceneData& data, const Templates& t, engine::VirtualCamera& camera) {
  GameObject& o = area.GetScene().CreateObject("Tower", &area.GetTransform());
  auto& tower = o.AddComponent<::Tower::Tower>();
  o.AddComponent<Tower::TowerSkills>();
  auto& towerAnimator = o.AddComponent<::Tower::TowerAnimator>();
  auto& selector = o.AddComponent<::Tower::TowerTargetSelector>();
  // The first collider is the range the selector sizes; the second is the body mobs strike.
  o.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(data.tower.rangeRadius, 60.f), true);
  const float body = data.tower.bodyRadius;
  o.AddComponent<engine::Collider>(engine::Collider::Shape::Capsule(body + 0.6f, data.tower.height, Vec3(0.f, data.tower.height * 0.5f, 0.f)), false);
  o.AddComponent<engine::NavObstacle>(body);
  GameObject& look = o.GetScene().CreateObject("Look", &o.GetTransform());
  o.AddComponent<::Tower::TowerHitFeedback>().Configure({AddTowerLook(look, data.tower), &look});
  GameObject& archer = BuildArcher(look, data.tower);
  auto& archerAnimator = archer.AddComponent<engine::Animator>(ArcherController());
  Bow& bow = BuildBow(*FindChild(archer, "ArcherLook"));
  // A boss behind the tower shows through its stone; the archer stays drawn over it.
  for (engine::Visual* v : archer.GetComponentsInChildren<engine::Visual>(true)) v->SetOverSilhouettes(true);
  GameObject& spawn = archer.GetScene().CreateObject("ArrowSpawn", &archer.GetTransform());
  spawn.GetTransform().SetLocalPosition({0.35f, 1.2f, 0.6f});
  towerAnimator.Setup(archer, archerAnimator, spawn);
  // Drawn at the starting range from the first frame: the selector's first sizing then has
  // nothing to grow from, and the circle no longer pops in after the play starts.
  GameObject& circle = BuildRangeCircle(area);
  circle.GetTransform().SetLocalScale(Vec3(data.tower.rangeRadius));
  selector.Configure({&circle, camera.OrthographicSize(), camera.OrthographicSize() + 10.f});
  tower.Configure({&bow, t.arrow, t.damageText, t.coins});
  // From the battlements to the archer's hat (his look is drawn 1.5 times larger).
  if (DamageTextBoard* board = t.damageText->Board())
    board->KeepClearOf(o, {body, data.tower.height, data.tower.height + 0.3f + 2.3f * 1.5f, {2.5f, 1.3f}});
  o.AddComponent<::Tower::TargetMarker>().Configure(tower, BuildTargetMarker(area));
  return tower;
}

std::unique_ptr<Wave> MakeWave(const WaveData& data, const Templates& t) {
  auto wave = std::make_unique<Wave>();
  for (const GroupData& group : data.mobs) wave->mobs.emplace_back(t.mobs.at(group.mob), group.count);
  wave->isBossWave = data.isBossWave;
  if (data.isBossWave) wave->boss = t.mobs.at(data.boss);
  wave->waveSpeed = data.waveSpeed;
  return wave;
}

Session& BuildSession(GameObject& area, const GameSceneData& data, const Templates& t, ::Tower::Tower& tower,
                      engine::VirtualCamera& camera) {
  engine::Scene& scene = area.GetScene();
  auto& session = scene.CreateObject("Session", &area.GetTransform()).AddComponent<Session>();
  const GameOverScreen screen = BuildGameOverScreen(scene);
  Session::Setup setup;
  setup.tower = &tower;
  setup.repeatingStartIndex = data.session.repeatingStartIndex;
  setup.spawningRadius = data.session.spawningRadius;
  setup.waveMultiplications = data.session.waveMultiplications;
  setup.biomes = BuildBiomes(scene, data.session);
  setup.vcam = camera.GetTransform().Parent() ? &camera.GetTransform().Parent()->GetGameObject() : &camera.GetGameObject();
  setup.gameover = screen.root;
  setup.restartButton = screen.restartButton;
  setup.mainMenuButton = screen.mainMenuButton;
  // The stats block tells the play's own story (wave reached, best, coins earned) in place of
  // the session's two counts.
  setup.stats = nullptr;
  setup.spawningAndTower = &area;
  session.Configure(setup);
  scene.CreateObject("GameOverStats", &area.GetTransform())
      .AddComponent<GameOverStats>()
      .Configure({screen.stats, &session, &tower});
  for (const WaveData& wave : data.session.waves) session.waves.push_back(MakeWave(wave, t));
  return session;
}

}  // namespace

engine::Layers& RegisterLayers(engine::World& world) {
  engine::Layers& layers = world.Get<engine::Layers>();
  layers.Add("Mobs");
  layers.Add("Ground");
  return layers;
}

void BuildGameScene(engine::Scene& scene, const GameSceneData& data) {
  // Mobs heed only the tower's volumes, never one another's: a crowd then costs the physics
  // step nothing against itself.
  const int mobs = RegisterLayers(scene.GetWorld()).NameToLayer("Mobs");
  scene.Get<engine::Physics>().SetLayersMeet(mobs, mobs, false);
  engine::VirtualCamera& camera = BuildCamera(scene, data);
  const Templates templates = BuildTemplates(scene, data);
  GameObject& area = scene.CreateObject("SpawningAndTower");
  ::Tower::Tower& tower = BuildTower(area, data, templates, camera);
  BuildTowerAbilities(scene, tower, data.tower, data.kinds->skills, {templates.damageText, templates.coins});
  Session& session = BuildSession(area, data, templates, tower, camera);
  GameObject& hud = BuildHud(scene);
  AddCoinFlight(hud, camera);
  BuildWaveBar(hud);
  BuildShopGuide(*BuildSessionShop(scene, data.kinds->upgrades).damageButton);
  BuildPauseMenu(scene, hud, BuildSpeedControls(hud));
  KeepWholeLayout(scene);
  if (scene.GetWorld().Has<engine::Audio>()) {
    GameObject& sounds = scene.CreateObject("Sounds");
    sounds.AddComponent<SceneSounds>().Configure({&tower, &session});
    sounds.AddComponent<SceneMusic>().Configure(Sounds::kPlayMusic);
  }
  scene.CreateObject("GameInstaller")
      .AddComponent<Installer::GameInstaller>(data.kinds)
      .Configure({&tower, &session, templates.arrow, templates.damageText, &camera});
  scene.CreateObject("SocialNetwork").AddComponent<AnalyticsInitializer>();
}

}  // namespace Scenes
