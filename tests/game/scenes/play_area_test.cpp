// The camera of the shipped game scene keeps every mob's road, from the spawn ring to the tower,
// in the play area between the top HUD and the bottom panels, in every biome, at every range and
// at every window shape we ship for; and where that band has room to spare, the arena takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_pointer.h"
#include "game/scenes/arena_framing.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/screen_layout.h"

namespace {

using namespace Scenes::ScreenLayout;

// The top of a walking mob's look; bosses are larger but come one a wave.
constexpr float kMobHeight = 3.5f;

// Pixels from the window's top edge of a world point in the camera's orthographic view.
engine::Vec2 OnScreen(engine::Vec3 point, const engine::VirtualCamera& camera, engine::Vec2 screen) {
  const engine::Vec3 d = point - camera.GetTransform().Position();
  const engine::Quat rotation = camera.GetTransform().Rotation();
  const float perUnit = screen.y * 0.5f / camera.HalfHeight(screen.x / screen.y);
  return {screen.x * 0.5f + glm::dot(d, rotation * engine::kRight) * perUnit,
          screen.y * 0.5f - glm::dot(d, rotation * engine::kUp) * perUnit};
}

struct Band {
  float top, bottom;  // pixels from the window's top edge
};

// The HUD hangs from the top edge and the panels from the bottom at the canvas's own scale; on a
// narrow phone the skill bar, the band's floor, stands higher.
Band PlayBand(const engine::Canvas& hud, engine::Vec2 screen, bool narrow) {
  const float scale = hud.ScaleFactor(screen);
  const float floor = kPlayAreaBottom + (narrow ? kNarrowSkillBarRaise : 0.f);
  return {(kCanvasHeight * 0.5f - kPlayAreaTop) * scale, screen.y - (kCanvasHeight * 0.5f + floor) * scale};
}

class PlayArea : public testing::Test {
 protected:
  void SetUp() override {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
    ASSERT_TRUE(loaded.data) << loaded.error;
    data = *loaded.data;
    Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(data));
    scene = &world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    camera = scene->FindComponent<engine::VirtualCamera>();
    hud = scene->FindComponent<engine::Canvas>();
    ASSERT_TRUE(camera && hud);
  }

  // One frame at this window size, with the view at this size.
  void ShowAt(engine::Vec2 screen, float size) {
    scene->Get<engine::UiPointer>().SetScreenSize(screen);
    camera->SetOrthographicSize(size);
    camera->GetGameObject().GetComponent<Scenes::ArenaFraming>()->Update();
  }

  bool Narrow() const { return Scenes::NarrowLayout::IsNarrow(scene->Get<engine::UiPointer>()); }

  engine::World world;
  Scenes::GameSceneData data;
  engine::Scene* scene = nullptr;
  engine::VirtualCamera* camera = nullptr;
  engine::Canvas* hud = nullptr;
};

// Phone portrait (9:16, 9:19.5, the small 320-wide one), a tablet and a desktop window.
const engine::Vec2 kWindowShapes[] = {{540.f, 960.f}, {390.f, 844.f}, {320.f, 568.f}, {768.f, 1024.f}, {1280.f, 720.f}};

TEST_F(PlayArea, TheSpawnRingAndTheMobsOnItStayBetweenTheHudAndTheBottomPanels) {
  const float radius = data.session.spawningRadius;
  engine::Transform& rig = *camera->GetTransform().Parent();
  const float authored = data.camera.orthographicSize;
  for (engine::Vec2 screen : kWindowShapes) {
    // The range upgrade widens the view by up to 10 units.
    for (float size : {authored, authored + 10.f}) {
      ShowAt(screen, size);
      const Band band = PlayBand(*hud, screen, Narrow());
      for (const Scenes::BiomeData& biome : data.session.biomes) {
        // The play moves the rig to the biome's camera point.
        rig.SetPosition(biome.virtualCamera);
        float top = 1e9f, bottom = -1e9f;
        for (int degrees = 0; degrees < 360; ++degrees) {
          const float a = glm::radians(static_cast<float>(degrees));
          const engine::Vec3 feet = biome.zeroPoint + radius * engine::Vec3(std::cos(a), 0.f, std::sin(a));
          for (float height : {0.f, kMobHeight}) {
            const engine::Vec2 p = OnScreen(feet + engine::Vec3(0.f, height, 0.f), *camera, screen);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            EXPECT_GE(p.x, 0.f);
            EXPECT_LE(p.x, screen.x);
          }
        }
        const std::string at = biome.name + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                               ", size " + std::to_string(size);
        EXPECT_GE(top, band.top) << at;
        EXPECT_LE(bottom, band.bottom) << at;
        EXPECT_NEAR(OnScreen(biome.zeroPoint, *camera, screen).x, screen.x * 0.5f, 0.5f) << at;
        // Centred in the band, heads included, to within a pixel or two.
        EXPECT_NEAR(top - band.top, band.bottom - bottom, 2.f) << at;
      }
      rig.SetPosition(data.session.biomes[0].virtualCamera);
    }
  }
}

// A tall phone's band is far taller than the authored slant's ring: the camera looks down more
// steeply until the ring fills the band or reaches the steepest slant that still reads as 3D.
TEST_F(PlayArea, TheArenaFillsTheBandOrLooksDownAsSteeplyAsItMay) {
  const Scenes::ArenaFramingSetup limits;
  for (engine::Vec2 screen : kWindowShapes) {
    ShowAt(screen, data.camera.orthographicSize);
    const Band band = PlayBand(*hud, screen, Narrow());
    const float rTop = OnScreen(data.session.biomes[0].zeroPoint + engine::Vec3(0.f, kMobHeight, data.session.spawningRadius), *camera, screen).y;
    const float rBottom = OnScreen(data.session.biomes[0].zeroPoint - engine::Vec3(0.f, 0.f, data.session.spawningRadius), *camera, screen).y;
    const float fill = (rBottom - rTop) / (band.bottom - band.top);
    const engine::Vec3 forward = camera->GetTransform().Rotation() * engine::kForward;
    const float pitch = glm::degrees(std::asin(-forward.y));
    const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    EXPECT_TRUE(fill > 0.9f || std::abs(pitch - limits.steepestPitchDegrees) < 0.1f) << at << ": fill " << fill << ", pitch " << pitch;
    if (screen.x / screen.y < 0.5f) {
      EXPECT_GT(fill, 0.7f) << at << ": a tall phone's band is mostly arena";
    }
  }
}

TEST_F(PlayArea, TheTowerIsBigEnoughToReadOnAPhone) {
  // At least 100 canvas units wide at the smallest range on the layout's own shape.
  ShowAt({kCanvasWidth, kCanvasHeight}, data.camera.orthographicSize);
  const float perUnit = kCanvasHeight * 0.5f / camera->HalfHeight(kCanvasWidth / kCanvasHeight);
  EXPECT_GE(2.f * data.tower.bodyRadius * perUnit, 100.f);
}

}  // namespace
