#pragma once
// The tuning of the game scene, read from data/game_scene.json and checked before anything is
// built: data that broke these rules would stall a wave for ever or pay rewards in a loop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/enemies/mob.h"
#include "game/progression/kinds.h"
#include "game/session/session.h"

namespace Scenes {

// A template of mobs: its kind (the id of a row of MobKinds(), "melee") gives the behaviour and
// the look, the rest its figures.
struct MobData {
  std::string name;
  std::string kind = "melee";
  ::Mob::Mob::Config stats;
  float scale = 1.f;
  engine::Vec4 color{1.f};
};

struct GroupData {
  std::string mob;
  int count = 1;
};

struct WaveData {
  std::vector<GroupData> mobs;
  bool isBossWave = false;
  std::string boss;
  float waveSpeed = 1.f;
};

struct BiomeData {
  std::string name;
  engine::Vec3 virtualCamera{0.f};
  engine::Vec3 zeroPoint{0.f};
  engine::Vec4 groundColor{1.f};
};

struct SessionData {
  float spawningRadius = 20.f;
  int repeatingStartIndex = 0;
  std::vector<Session::WaveMultiplications> waveMultiplications;
  std::vector<BiomeData> biomes;
  std::vector<WaveData> waves;
};

struct TowerData {
  float bodyRadius = 2.f;
  float height = 6.f;
  float rangeRadius = 12.f;
};

struct CameraData {
  engine::Vec3 position{0.f, 40.f, -30.f};
  engine::Vec3 lookAt{0.f};
  float orthographicSize = 22.f;
};

struct GameSceneData {
  TowerData tower;
  CameraData camera;
  float arrowSpeed = 75.f;
  std::vector<MobData> mobs;
  SessionData session;
  // The kinds of upgrade and skill from the same folder; both scenes build from them.
  std::shared_ptr<const SaveSystem::Kinds> kinds;

  const MobData* FindMob(const std::string& name) const;
};

struct GameSceneDataResult {
  std::optional<GameSceneData> data;
  // "<file>: <field>: expected <what>" when the data cannot be used.
  std::string error;
};

// With the kinds of upgrade and skill of the folder that holds `path`.
GameSceneDataResult LoadGameSceneData(const std::string& path);
// The same for callers that cannot go on without it: engine::JsonError carries the message.
std::shared_ptr<const GameSceneData> RequireGameSceneData(const std::string& path);
// Without kinds: the scenes cannot be built from it alone.
GameSceneDataResult ParseGameSceneData(const std::string& text, const std::string& fileName);

}  // namespace Scenes
