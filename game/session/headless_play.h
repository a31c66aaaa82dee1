#pragma once
// Runs the loaded game scene without a window, as fast as the CPU allows, reporting one line
// per won wave, a line for the lost one, and a summary that says why the play ended and
// whether its coins were saved. Ends at the tower's death, after a number of won waves, or
// after a number of frames.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}

struct PlaySummary {
  std::int32_t wavesCompleted = 0;
  std::int32_t mobsKilled = 0;
  float coinsEarned = 0.f;
  float coinsSaved = 0.f;
  bool towerDied = false;
  double gameSeconds = 0.0;
  // Why the record could not be saved; empty when every write went through.
  std::string saveFailure;
};

class HeadlessPlay {
 public:
  HeadlessPlay(engine::World& world, std::ostream& out, std::optional<std::int32_t> maxWaves);

  // The game scene must be active. Stops after `maxFrames` frames whatever happens.
  PlaySummary Run(std::int64_t maxFrames = kMaxFrames);

  // Ten hours of play at 60 frames per second.
  static constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 10;

 private:
  engine::World* _world;
  std::ostream* _out;
  std::optional<std::int32_t> _maxWaves;
};
