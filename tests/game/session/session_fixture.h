#pragma once
// A small game scene for the session: a tower, a camera, the game-over screen and waves of
// motionless mobs that die when told to, stepped at fixed frames with a seeded generator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/startup/game_installer.h"
#include "game/combat/arrow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"

namespace session_test {

constexpr float kFrame = 1.f / 64.f;  // exact in binary: game time sums without drift

struct WaveSpec {
  WaveSpec(int count_ = 1, bool boss_ = false, float speed_ = 1.f) : count(count_), boss(boss_), speed(speed_) {}
  int count = 1;
  bool boss = false;
  float speed = 1.f;
};

struct SceneSpec {
  SceneSpec(std::vector<WaveSpec> waves_ = {WaveSpec{}}) : waves(std::move(waves_)) {}
  std::vector<WaveSpec> waves;
  int repeatingStartIndex = 0;
  std::vector<Session::WaveMultiplications> steps;
  std::vector<engine::Vec3> biomeZeroPoints{engine::Vec3(0.f)};
  engine::Vec3 scenePlacement{0.f};
  // Further objects of a test (an interface over the play), built last.
  std::function<void(engine::Scene&, Session&)> extras;
};

class SessionWorld {
 public:
  explicit SessionWorld(SceneSpec setup, std::unique_ptr<engine::KeyValueStore> store = nullptr);

  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  // Steps until `done` holds; false if it never did within maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);
  void KillLiving();
  std::vector<Mob::Mob*> Living() const;
  // Runs until `waves` more waves have been won, killing every mob as it appears.
  void WinWaves(int waves);

  engine::Scene& Scene() const { return *world.ActiveScene(); }
  Session& GetSession() const { return *Scene().FindComponent<Session>(); }
  Tower::Tower& GetTower() const { return *Scene().FindComponent<Tower::Tower>(); }
  SaveSystem::PlayerData& Player() const { return Scene().GetContainer().Resolve<SaveSystem::PlayerData>(); }
  engine::GameObject& Find(const std::string& name) const { return *Scene().Find(name); }
  std::vector<engine::AnalyticsEvent> Events() const { return sink->Events(); }
  std::vector<engine::AnalyticsEvent> Events(const std::string& name) const;
  double GameTime() const { return world.GetTime().GameTime(); }

  engine::World world;
  engine::RecordingAnalyticsSink* sink = nullptr;

 private:
  void Build(engine::Scene& scene);
  SceneSpec _setup;
};

// The value of one parameter of an event.
std::string Str(const engine::AnalyticsEvent& e, const std::string& key);
int Int(const engine::AnalyticsEvent& e, const std::string& key);

}  // namespace session_test
