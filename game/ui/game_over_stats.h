#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}
namespace SaveSystem {
class PlayerData;
}
namespace Tower {
class Tower;
}
class Session;

// The game-over screen's account of the play: the wave reached, the best wave ever (or "new
// best!"), the coins the play earned and the mobs killed. Filled when the tower falls. The best
// wave has a store key of its own: the player record's format stays as it is.
class GameOverStats : public engine::Component {
 public:
  static constexpr const char* kBestWaveKey = "bestWave";

  struct Setup {
    engine::Text* stats = nullptr;
    Session* session = nullptr;
    Tower::Tower* tower = nullptr;
  };
  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static std::string Format(std::int32_t waveReached, std::int32_t bestBefore, std::int64_t coinsEarned,
                            std::int32_t mobsKilled);

 private:
  void OnTowerFell();

  engine::Ref<engine::Text> _stats;
  engine::Ref<Session> _session;
  engine::Ref<Tower::Tower> _tower;
  SaveSystem::PlayerData* _playerData = nullptr;
  float _moneyAtStart = 0.f;
  bool _shown = false;
};
