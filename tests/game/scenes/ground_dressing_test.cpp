// Each biome's ground props in the shipped game scene: only looks, out of every mob's road, the
// same in every play, and drawn only where the camera films.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/services/analytics.h"
#include "engine/services/visual.h"
#include "engine/storage/key_value_store.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"

namespace {

// One prop part as a plain copy: its object name and its offset from its biome's zeroPoint. The
// offset makes x and z a distance from the biome's own centre wherever the biome stands in the
// world.
struct Part {
  std::string name;
  engine::Vec3 at;
};

class GroundDressing : public testing::Test {
 protected:
  // The data is loaded before the scenes are registered because registration is handed it. The
  // tests then compare the built scene with the same object.
  void SetUp() override {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    data = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
    Scenes::RegisterGameScenes(world.Scenes(), data);
  }

  // Every prop part of each biome, by biome name, from a freshly built scene.
  std::map<std::string, std::vector<Part>> Props(engine::Scene& scene) {
    // A biome gets a key only when a part is pushed under its name, so one with no dressing or no
    // parts leaves the map short of the biome count, which the caller checks.
    std::map<std::string, std::vector<Part>> out;
    for (const Scenes::BiomeData& biome : data->session.biomes) {
      engine::GameObject* dressing = scene.Find("Dressing " + biome.name);
      EXPECT_TRUE(dressing) << biome.name;
      // EXPECT_TRUE lets the run go on after a failure, so a missing object has to be skipped
      // before it is dereferenced.
      if (!dressing) continue;
      // Two levels are walked: the children of the dressing object are groups, and the children of
      // those groups are the parts that get checked.
      for (engine::Transform* props : dressing->GetTransform().Children())
        for (engine::Transform* part : props->Children()) {
          engine::GameObject& o = part->GetGameObject();
          EXPECT_TRUE(o.GetComponent<engine::Visual>()) << o.Name();
          EXPECT_FALSE(o.GetComponent<engine::Collider>()) << o.Name() << " would stop arrows or settle the dying";
          EXPECT_FALSE(o.GetComponent<engine::NavObstacle>()) << o.Name() << " would turn the mobs";
          out[biome.name].push_back({o.Name(), part->Position() - biome.zeroPoint});
        }
    }
    return out;
  }

  engine::World world;
  std::shared_ptr<const Scenes::GameSceneData> data;
};

TEST_F(GroundDressing, EveryBiomeGetsItsOwnPropsOutsideTheSpawnRingTheSameInEveryPlay) {
  // The result holds names and offsets and no pointers into the scene, so the first set can still
  // be compared after the scene is loaded a second time.
  const auto first = Props(world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex));
  const auto again = Props(world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex));
  ASSERT_EQ(first.size(), data->session.biomes.size());
  for (const auto& [biome, parts] : first) {
    EXPECT_GE(parts.size(), 50u) << biome;
    // Counts parts by object name; only the number of different names is used below.
    std::map<std::string, int> names;
    for (const Part& p : parts) {
      ++names[p.name];
      // A tree crown reaches about two units round its trunk.
      EXPECT_GT(std::hypot(p.at.x, p.at.z), data->session.spawningRadius + 1.f) << biome << " " << p.name;
      // On the ground, none taller than the tower.
      EXPECT_GE(p.at.y, 0.f) << biome << " " << p.name;
      EXPECT_LE(p.at.y, data->tower.height + 2.f) << biome << " " << p.name;
    }
    EXPECT_GE(names.size(), 3u) << biome << " has few kinds of props";
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(again.at(biome).size(), parts.size()) << biome;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(again.at(biome)[i].name, parts[i].name);
      EXPECT_LT(glm::length(again.at(biome)[i].at - parts[i].at), 1e-4f) << biome << " moved between plays";
    }
  }
  const auto& meadow = first.at(data->session.biomes[0].name);
  for (std::size_t b = 1; b < data->session.biomes.size(); ++b) {
    const auto& other = first.at(data->session.biomes[b].name);
    // Only the number of parts and the sequence of names count here, not positions. Each later
    // biome is compared with the first one, not with the others.
    bool differs = other.size() != meadow.size();
    // The loop runs only when both lists have the same length, so indexing meadow stays in range.
    // With 60 parts against 55, differs is already true and no element is read.
    for (std::size_t i = 0; !differs && i < other.size(); ++i) differs = other[i].name != meadow[i].name;
    EXPECT_TRUE(differs) << data->session.biomes[b].name << " looks like " << data->session.biomes[0].name;
  }
}

TEST_F(GroundDressing, OnlyTheFilmedBiomeShowsItsProps) {
  engine::Scene& scene = world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  world.Step(1.f / 60.f);
  for (std::size_t b = 0; b < data->session.biomes.size(); ++b) {
    engine::GameObject* dressing = scene.Find("Dressing " + data->session.biomes[b].name);
    ASSERT_TRUE(dressing && !dressing->GetTransform().Children().empty());
    // Looks at the first group under the dressing, and ActiveInHierarchy also takes in its
    // parents, so it does not matter which level is switched off.
    EXPECT_EQ(dressing->GetTransform().Children()[0]->GetGameObject().ActiveInHierarchy(), b == 0)
        << data->session.biomes[b].name;
  }
}

}  // namespace
