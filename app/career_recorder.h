#pragma once
// Watches the plays of an autoplayed career from outside the player and writes one line per
// finished play to the career log: the wave reached, the best wave so far, the coins it started
// with, its game time, what struck the tower last and what the player bought.
#include <fstream>
#include <string>
#include <vector>

#include "autoplay/play_record.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}
namespace Mob {
class Mob;
}
namespace Tower {
class Tower;
}
class Session;

namespace autoplay {
class AutoplayPlayer;
}

class CareerRecorder {
 public:
  explicit CareerRecorder(const std::string& logPath);
  ~CareerRecorder();
  CareerRecorder(const CareerRecorder&) = delete;
  CareerRecorder& operator=(const CareerRecorder&) = delete;

  // False once a line could not be written (a full disk): the log then lacks plays.
  bool IsOpen() const { return static_cast<bool>(_log); }
  // After each frame, once the player has seen it.
  void AfterFrame(engine::World& world, autoplay::AutoplayPlayer& player);
  const autoplay::PlayRecord& Last() const { return _last; }

 private:
  void Attach(engine::World& world);
  void Detach();
  void WatchNewMobs(engine::World& world);

  std::ofstream _log;
  engine::Ref<Session> _session;
  engine::Ref<Tower::Tower> _tower;
  std::vector<engine::Ref<Mob::Mob>> _watched;
  std::string _lastAttacker, _killer;
  int _plays = 0;
  int _bestWave = 0;
  int _wave = 0;
  double _startTime = 0.0;
  double _lastTime = 0.0;
  double _coinsAtStart = 0.0;
  double _coins = 0.0;
  long _frames = 0;
  std::vector<std::string> _bought;
  autoplay::PlayRecord _last;
};
