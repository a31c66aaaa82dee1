// The game's animated figures carry a pose in each of their states, so the renderer shows
// them walking, striking, flinching and falling without knowing a state's name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"

namespace {

using engine::Pose;

TEST(AnimationPoses, EveryMobAndTheArcherPoseEachOfTheirStates) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  const auto data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  Scenes::RegisterGameScenes(world.Scenes(), data);
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  int figures = 0;
  for (const auto& o : scene.Objects()) {
    const auto* animator = o->GetComponent<engine::Animator>();
    if (!animator || !animator->Controller()) continue;
    ++figures;
    for (const auto& state : animator->Controller()->States())
      EXPECT_NE(state.pose, Pose::Rest) << o->Name() << " state " << state.name;
  }
  EXPECT_GT(static_cast<int>(data->mobs.size()), 0);
  EXPECT_GT(figures, static_cast<int>(data->mobs.size())) << "every mob kind and the archer";
}

}  // namespace
