#include "game/scenes/arena_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/virtual_camera.h"
#include "engine/ui/ui_pointer.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/screen_layout.h"

namespace Scenes {

namespace {

using engine::Vec3;
using namespace ScreenLayout;

// The share of the band the ring's ellipse may take when the slant is chosen: a little air
// between the farthest mob's head and the HUD.
constexpr float kBandFill = 0.94f;

Vec3 Forward(float pitch) { return {0.f, -std::sin(pitch), std::cos(pitch)}; }
Vec3 Up(float pitch) { return {0.f, std::cos(pitch), std::sin(pitch)}; }

// Height on screen, in world units, of the ring with the mobs standing on it.
float RingExtent(const ArenaFramingSetup& s, float pitch) {
  return 2.f * s.ringRadius * std::sin(pitch) + s.mobHeight * std::cos(pitch);
}

}  // namespace

ArenaShot FrameArena(const ArenaFramingSetup& setup, engine::Vec2 screen, float halfHeight, float floorRaise) {
  const float authored = glm::radians(setup.authoredPitchDegrees);
  if (!(screen.x > 0.f && screen.y > 0.f && halfHeight > 0.f)) return {glm::degrees(authored), 0.f};
  // The canvases keep their whole layout: the HUD hangs from the top edge, the panels from the
  // bottom, and a taller screen gets a taller canvas between them.
  const float scale = std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
  const float canvasHalf = screen.y / scale * 0.5f;
  const float perCanvasUnit = halfHeight / canvasHalf;
  const float top = (canvasHalf - (kCanvasHeight * 0.5f - kPlayAreaTop)) * perCanvasUnit;
  const float bottom = (-canvasHalf + (kCanvasHeight * 0.5f + kPlayAreaBottom + floorRaise)) * perCanvasUnit;
  const float room = (top - bottom) * kBandFill;

  float low = authored, high = std::max(authored, glm::radians(setup.steepestPitchDegrees));
  if (RingExtent(setup, high) <= room) {
    low = high;
  } else if (RingExtent(setup, low) < room) {
    for (int i = 0; i < 24; ++i) {
      const float mid = 0.5f * (low + high);
      (RingExtent(setup, mid) <= room ? low : high) = mid;
    }
  }
  const float pitch = low;
  // The ring's centre sits on screen where its ellipse, heads included, is centred in the band.
  const float centreOnScreen = 0.5f * (top + bottom) - 0.5f * setup.mobHeight * std::cos(pitch);
  return {glm::degrees(pitch), -centreOnScreen};
}

void ArenaFraming::Configure(const Setup& setup) {
  _setup = setup;
  _framedFor = {0.f, 0.f};
  Frame(GetScene().Get<engine::UiPointer>().ScreenSize());
}

void ArenaFraming::Update() {
  const engine::Vec2 screen = GetScene().Get<engine::UiPointer>().ScreenSize();
  // The range upgrade widens the view: the band then holds more of the world.
  const auto* camera = GetComponent<engine::VirtualCamera>();
  if (screen != _framedFor || (camera && camera->OrthographicSize() != _framedSize)) Frame(screen);
}

void ArenaFraming::Frame(engine::Vec2 screen) {
  _framedFor = screen;
  const auto* camera = GetComponent<engine::VirtualCamera>();
  if (!camera || !(screen.y > 0.f)) return;
  _framedSize = camera->OrthographicSize();
  const float floorRaise = NarrowLayout::IsNarrow(GetScene().Get<engine::UiPointer>()) ? kNarrowSkillBarRaise : 0.f;
  const ArenaShot shot = FrameArena(_setup, screen, camera->HalfHeight(screen.x / screen.y), floorRaise);
  const float pitch = glm::radians(shot.pitchDegrees);
  engine::Transform& t = GetTransform();
  t.SetLocalRotation(engine::LookRotation(Forward(pitch)));
  t.SetLocalPosition(_setup.ringCentre - Forward(pitch) * _setup.distance + Up(pitch) * shot.lift);
}

}  // namespace Scenes
