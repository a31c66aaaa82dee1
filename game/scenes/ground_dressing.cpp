/*
 * Scatters props made of simple shapes over a square, leaves a circle round its centre empty, and
 * hides them together while the camera is far off. DressGround draws the positions, Prop picks a
 * kind by biome, and one Scatter is handed down to the builders for sizes and shades. One more or
 * one less draw anywhere therefore changes the props placed after it.
 */
#include "game/scenes/ground_dressing.h"

#include <cmath>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/virtual_camera.h"
#include "game/scenes/scene_looks.h"

namespace Scenes {

namespace {

using Shape = engine::Visual::Shape;
using engine::Vec3;
using engine::Vec4;

// One generator serves a whole dressing. It is passed by reference, since a copy would give the
// same numbers again.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : _random(seed) {}
  float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }
  bool Chance(float p) { return Between(0.f, 1.f) < p; }

 private:
  std::mt19937 _random;
};

// A shade of a colour, a little lighter or darker, so no two props look stamped.
Vec4 Shade(Vec4 c, Scatter& s) {
  const float k = s.Between(0.85f, 1.1f);
  // The factor can lift a channel above 1, so each is capped: 0.95 * 1.1 = 1.045 becomes 1. Alpha
  // is set to 1 whatever came in.
  return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), 1.f};
}

void Rock(engine::GameObject& at, Vec3 p, float k, Vec4 color, Scatter& s) {
  const Vec3 size(1.6f * k * s.Between(0.8f, 1.3f), 0.9f * k, 1.4f * k);
  // Raised by 0.3 of its height, not by half, so the rock sits partly sunk in the ground.
  AddPart(at, "Rock", Shape::Sphere, Shade(color, s), size, p + Vec3(0.f, size.y * 0.3f, 0.f));
}

void Tuft(engine::GameObject& at, Vec3 p, float k, Vec4 color, Scatter& s) {
  AddPart(at, "Tuft", Shape::Cone, Shade(color, s), Vec3(1.2f, 1.1f, 1.2f) * k, p + Vec3(0.f, 0.55f * k, 0.f));
}

void Tree(engine::GameObject& at, Vec3 p, float k, Scatter& s) {
  AddPart(at, "Trunk", Shape::Cylinder, Rgb(0.45f, 0.3f, 0.18f), Vec3(0.6f, 2.2f, 0.6f) * k, p + Vec3(0.f, 1.1f * k, 0.f));
  AddPart(at, "Crown", Shape::Sphere, Shade(Rgb(0.2f, 0.48f, 0.2f), s), Vec3(3.2f) * k, p + Vec3(0.f, 3.3f * k, 0.f));
}

// The parts overlap so no gap shows. At k = 1 the trunk ends at 1.4, the needles run from 1.3 to
// 5.5 and the snow from 4.2 to 5.8, just over the tip.
void Pine(engine::GameObject& at, Vec3 p, float k, Scatter& s) {
  AddPart(at, "Trunk", Shape::Cylinder, Rgb(0.4f, 0.28f, 0.2f), Vec3(0.5f, 1.4f, 0.5f) * k, p + Vec3(0.f, 0.7f * k, 0.f));
  AddPart(at, "Needles", Shape::Cone, Shade(Rgb(0.16f, 0.36f, 0.3f), s), Vec3(2.6f, 4.2f, 2.6f) * k, p + Vec3(0.f, 3.4f * k, 0.f));
  AddPart(at, "Snow", Shape::Cone, Rgb(0.97f, 0.98f, 1.f), Vec3(1.2f, 1.6f, 1.2f) * k, p + Vec3(0.f, 5.0f * k, 0.f));
}

void Cactus(engine::GameObject& at, Vec3 p, float k, Scatter& s) {
  const Vec4 green = Shade(Rgb(0.3f, 0.55f, 0.3f), s);
  AddPart(at, "Stem", Shape::Capsule, green, Vec3(0.8f, 3.2f, 0.8f) * k, p + Vec3(0.f, 1.6f * k, 0.f));
  const float side = s.Chance(0.5f) ? 1.f : -1.f;
  AddPart(at, "Arm", Shape::Capsule, green, Vec3(0.55f, 1.5f, 0.55f) * k, p + Vec3(side * 0.75f * k, 2.1f * k, 0.f));
}

void Drift(engine::GameObject& at, Vec3 p, float k, Scatter& s) {
  // A touch of blue in the shadowed white: a drift reads on the white ground.
  const Vec3 size(4.f * k * s.Between(0.8f, 1.5f), 0.9f * k, 2.2f * k);
  AddPart(at, "Drift", Shape::Sphere, Shade(Rgb(0.8f, 0.87f, 0.95f), s), size, p + Vec3(0.f, 0.1f, 0.f));
}

// Bands of one roll choose the kind: 0.5 is a rock in the desert and a drift in the tundra. Any
// other biome name, an unknown one too, gets the trees, rocks and tufts of the last branch.
void Prop(engine::GameObject& at, const std::string& biome, Vec3 p, Scatter& s) {
  const float k = s.Between(0.7f, 1.3f);
  const float roll = s.Between(0.f, 1.f);
  if (biome == "Desert") {
    if (roll < 0.35f) Cactus(at, p, k, s);
    else if (roll < 0.7f) Rock(at, p, k, Rgb(0.72f, 0.5f, 0.32f), s);
    else Tuft(at, p, k * 0.8f, Rgb(0.62f, 0.55f, 0.3f), s);
  } else if (biome == "Tundra") {
    if (roll < 0.35f) Pine(at, p, k, s);
    else if (roll < 0.75f) Drift(at, p, k, s);
    else Rock(at, p, k, Rgb(0.5f, 0.55f, 0.62f), s);
  } else {
    if (roll < 0.3f) Tree(at, p, k, s);
    else if (roll < 0.5f) Rock(at, p, k, Rgb(0.55f, 0.55f, 0.52f), s);
    else Tuft(at, p, k, Rgb(0.3f, 0.52f, 0.24f), s);
  }
}

}  // namespace

void DressGround(engine::GameObject& dressing, const GroundDressingSetup& setup, float surfaceY) {
  // The props hang on a child of their own, so they can be switched off while the dressing, which
  // carries the component, stays on.
  engine::GameObject& props = dressing.GetScene().CreateObject("Props", &dressing.GetTransform());
  Scatter s(setup.seed);
  // Tries are capped at 20 a prop (2200 for 110), so a clear circle that covers the whole square
  // ends the loop with fewer props instead of running for ever. With a reach of 60 and a clear
  // radius of 22 about one try in ten is thrown away.
  for (int placed = 0, tries = 0; placed < setup.count && tries < setup.count * 20; ++tries) {
    const Vec3 p(s.Between(-setup.reach, setup.reach), surfaceY, s.Between(-setup.reach, setup.reach));
    if (std::hypot(p.x, p.z) < setup.clearRadius) continue;
    Prop(props, setup.biome, p, s);
    ++placed;
  }
  // The camera stands back from the ground it films by about twice the reach.
  dressing.AddComponent<ShownNearCamera>().Configure({.props = &props, .reach = setup.reach * 3.f});
}

void ShownNearCamera::Configure(const Setup& setup) {
  _props = setup.props;
  _reach = setup.reach;
  // Checked at once, so the props need not wait for the next frame to be shown or hidden.
  Update();
}

void ShownNearCamera::Update() {
  const engine::VirtualCamera* camera = engine::VirtualCamera::Main(GetScene());
  // With no props or no main camera the last state stays.
  if (!_props || !camera) return;
  const Vec3 d = camera->GetTransform().Position() - GetTransform().Position();
  const bool near = std::hypot(d.x, d.z) < _reach;
  if (_props->ActiveSelf() != near) _props->SetActive(near);
}

}  // namespace Scenes
