#pragma once
// Frames the arena in the band the HUD and the bottom panels leave free. A screen narrow for its
// height shows the spawn ring across its width with room above and below it to spare, so the
// camera looks down more steeply there, which stretches the ring's ellipse to fill the band, and
// the band's centre is put on the ring's. Wide screens keep the authored slant.
//
// The component sits on the camera, a child of the rig the play moves from biome to biome; it
// sets only the camera's place and slant within the rig.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class VirtualCamera;
}

namespace Scenes {

struct ArenaShot {
  float pitchDegrees = 0.f;  // below the horizon
  float lift = 0.f;          // world units the camera stands above its look point, along its up
};

struct ArenaFramingSetup {
  engine::Vec3 ringCentre{0.f, -33.f, 50.f};  // from the rig to the ground under the tower
  float authoredPitchDegrees = 35.f;           // the slant the scene was drawn for
  float distance = 57.f;                       // from the camera to the ring's centre
  float ringRadius = 20.f;
  float mobHeight = 3.5f;
  float steepestPitchDegrees = 58.f;
};

// The shot for a screen of `screen` pixels whose view is `halfHeight` world units high from its
// centre to its top edge, with the play area's floor `floorRaise` canvas units above its usual.
ArenaShot FrameArena(const ArenaFramingSetup& setup, engine::Vec2 screen, float halfHeight, float floorRaise = 0.f);

class ArenaFraming : public engine::Component {
 public:
  // Scene data.
  using Setup = ArenaFramingSetup;

  void Configure(const Setup& setup);
  void Update() override;
  // Places the camera for a screen of this size now.
  void Frame(engine::Vec2 screen);

 private:
  ArenaFramingSetup _setup;
  engine::Vec2 _framedFor{0.f};
  float _framedSize = 0.f;
};

}  // namespace Scenes
