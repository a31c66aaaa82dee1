#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "game/session/wave.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}
namespace Mob {
class Mob;
}
namespace Tower {
class Tower;
}

// Runs one play: spawns each wave's mobs on a ring round the tower, makes later waves harder,
// moves to a new biome every 10 waves, pays the wave rewards, starts the list again from its
// repeating index, and ends the play when the tower dies.
class Session : public engine::Component {
 public:
  // One difficulty step, in force from its start wave until the next step's.
  struct WaveMultiplications {
    std::int32_t startWaveIndex = 0;
    bool isIncremental = false;
    float damage = 1.f;
    float health = 1.f;
    float ingotsReward = 1.f;
    float speed = 1.f;
    float waveSpeed = 1.f;
    float damagePerWave = 0.f;
    float healthPerWave = 0.f;
    float ingotsPerWave = 0.f;
    float speedPerWave = 0.f;
    float waveSpeedPerWave = 0.f;

    // base, or base + perWave × wavesPast for an incremental step.
    float Factor(float base, float perWave, float wavesPast) const;
  };

  // Where the camera and the play area stand in one biome (only world positions count).
  struct Biome {
    engine::Ref<engine::GameObject> virtualCamera;
    engine::Ref<engine::GameObject> zeroPoint;
  };

  // Scene data, set by the scene builder before the scene finishes loading.
  struct Setup {
    Tower::Tower* tower = nullptr;
    std::int32_t repeatingStartIndex = 0;
    float spawningRadius = 20.f;
    std::vector<WaveMultiplications> waveMultiplications;
    std::vector<Biome> biomes;
    engine::GameObject* vcam = nullptr;
    engine::GameObject* gameover = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* mainMenuButton = nullptr;
    engine::Text* stats = nullptr;
    engine::GameObject* spawningAndTower = nullptr;
  };

  Session();
  ~Session() override;

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  Wave& CurrentWave() const { return *waves.at(static_cast<std::size_t>(_currentWaveIndex)); }
  std::int32_t CurrentWaveIndex() const { return _currentWaveIndex; }
  std::int32_t AbsoluteWaveIndex() const { return _absoluteWaveIndex; }
  std::int32_t AbsoluteWaveNumber() const { return _absoluteWaveIndex + 1; }
  std::int32_t Loop() const { return _loop; }
  // Before the scene's first frame: the play begins at this wave (0 the first) at the list
  // position, pass, pace and difficulty it would have reached, so long plays can be measured
  // without playing the waves before.
  void StartAtWave(std::int32_t absoluteWaveIndex);
  std::int32_t CurrentBiomeIndex() const { return _currentIndex; }
  float WaveSpeedMultiplication() const { return _waveSpeedMultiplication; }
  // Whole seconds of real time since the current wave started.
  std::int32_t WaveTime() const;

  void SendLevelStartEvent();
  void SendLevelEndEvent(const std::string& result, std::int32_t time, std::int32_t progress);
  // Ends the play's hold on the record: the saved record comes back, with the play's money,
  // and is saved. Ingot purchases and settings changed during the play are dropped.
  void KeepMoneyOfPlay();
  // Leaving the play before the tower falls, from the pause menu or by closing the game: the
  // level is reported left, the money kept, and the main menu loads at normal speed. After
  // that (or after the fall) the play pays, reports and saves nothing more.
  void LeaveToMainMenu();
  bool IsOver() const { return _isOver; }
  // The money earned so far goes into the saved record while the play goes on, its ingot
  // purchases untouched; saving the whole amount again later pays nothing twice.
  void SaveMoneySoFar();
  // Completion of the wave in progress as a whole percentage (ties to even).
  std::int32_t CurrentWaveProgress() const;
  // The statistics of a play as the game-over screen and the leave confirmation show them.
  static std::string FormatStats(std::int32_t mobsKilled, std::int32_t wavesCompleted);

  // Scene data: the first pass consumes these; later passes play copies.
  std::vector<std::unique_ptr<Wave>> waves;
  engine::Callback<> OnWaveChanged;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Task SpawningSequence();
  engine::Ref<::Mob::Mob> SpawnMob(::Mob::Mob& templ);
  void OnWaveStart();
  void OnWaveEnd();
  bool IsWaveWon(const Wave& wave) const;
  void AdvanceWave();
  engine::Vec3 GetRandomSpawnPosition() const;
  void OnMobSpawned(::Mob::Mob& mob);
  const WaveMultiplications* ChooseMultiplications() const;
  void ResetWaves();
  void OnSessionEnd();
  void ShowGameOver();
  void RemoveGameOverHandlers();
  std::int32_t WholeSecondsSinceStartup() const;

  engine::Ref<Tower::Tower> _tower;
  std::int32_t _repeatingStartIndex = 0;
  float _spawningRadius = 20.f;
  std::vector<WaveMultiplications> _waveMultiplications;
  std::vector<Biome> _biomes;
  engine::Ref<engine::GameObject> _vcam;
  engine::Ref<engine::GameObject> _gameover;
  engine::Ref<engine::Button> _restartButton;
  engine::Ref<engine::Button> _mainMenuButton;
  engine::Ref<engine::Text> _stats;
  engine::Ref<engine::GameObject> _spawningAndTower;
  std::vector<std::unique_ptr<Wave>> _wavesCopy;
  std::int32_t _currentWaveIndex = 0;
  std::int32_t _absoluteWaveIndex = 0;
  bool _isOver = false;
  const float _delayBetweenWaves = 1.f;
  float _waveSpeedMultiplication = 1.f;
  std::int32_t _waveStartTimeInSeconds = 0;
  SaveSystem::PlayerData* _playerData = nullptr;
  std::int32_t _currentIndex = 0;
  std::int32_t _loop = 0;
  // The mob made by the latest spawning step; in a boss wave, at the end, the boss.
  engine::Ref<::Mob::Mob> _lastSpawned;
};
