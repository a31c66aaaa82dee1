// The camera of the shipped game scene keeps every mob's road, from the spawn ring to the tower,
// in the play area between the top HUD and the bottom panels, in every biome and at every range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/screen_layout.h"

namespace {

using namespace Scenes::ScreenLayout;

// The top of a walking mob's look; bosses are larger but come one a wave.
constexpr float kMobHeight = 3.5f;

// Canvas position (units from the centre, y up) of a world point in an orthographic view.
engine::Vec2 OnCanvas(engine::Vec3 point, engine::Vec3 camera, const engine::Quat& rotation, float size) {
  const engine::Vec3 d = point - camera;
  const float perUnit = kCanvasHeight * 0.5f / size;
  return {glm::dot(d, rotation * engine::kRight) * perUnit, glm::dot(d, rotation * engine::kUp) * perUnit};
}

TEST(PlayArea, TheSpawnRingAndTheMobsOnItStayBetweenTheHudAndTheBottomPanels) {
  engine::World world;
  engine::SetPrefs(std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics();
  auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  ASSERT_TRUE(loaded.data) << loaded.error;
  const Scenes::GameSceneData& data = *loaded.data;
  Scenes::RegisterGameScenes(world.Scenes(), std::make_shared<const Scenes::GameSceneData>(data));
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  const engine::VirtualCamera& camera = *scene.FindComponent<engine::VirtualCamera>();
  const engine::Quat rotation = camera.GetTransform().Rotation();
  const float radius = data.session.spawningRadius;
  // The range upgrade widens the view by up to 10 units.
  for (float size : {camera.OrthographicSize(), camera.OrthographicSize() + 10.f}) {
    for (const Scenes::BiomeData& biome : data.session.biomes) {
      EXPECT_LT(glm::length(biome.virtualCamera - biome.zeroPoint - (data.camera.position - data.session.biomes[0].zeroPoint)), 1e-3f)
          << biome.name << ": every biome films its play area from the same place";
      float top = -1e9f, bottom = 1e9f;
      for (int degrees = 0; degrees < 360; ++degrees) {
        const float a = glm::radians(static_cast<float>(degrees));
        const engine::Vec3 feet = biome.zeroPoint + radius * engine::Vec3(std::cos(a), 0.f, std::sin(a));
        for (float height : {0.f, kMobHeight}) {
          const float y = OnCanvas(feet + engine::Vec3(0.f, height, 0.f), biome.virtualCamera, rotation, size).y;
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
      }
      EXPECT_LE(top, kPlayAreaTop) << biome.name << " at size " << size;
      EXPECT_GE(bottom, kPlayAreaBottom) << biome.name << " at size " << size;
      const engine::Vec2 tower = OnCanvas(biome.zeroPoint, biome.virtualCamera, rotation, size);
      EXPECT_LT(std::abs(tower.x), 1.f) << biome.name;
    }
  }
  // Big enough to read on a phone: the tower at least 100 canvas units wide at the smallest range.
  EXPECT_GE(2.f * data.tower.bodyRadius * kCanvasHeight * 0.5f / camera.OrthographicSize(), 100.f);
}

}  // namespace
