#pragma once
#include <cstdint>

namespace engine {

// Game time runs at the time scale (0 = paused); real time ignores it. Headless drivers feed a
// fixed real delta so that runs are reproducible.
class Time {
 public:
  void Advance(float realDelta);

  float DeltaTime() const { return _delta; }
  float UnscaledDeltaTime() const { return _realDelta; }
  float TimeScale() const { return _scale; }
  void SetTimeScale(float scale) { _scale = scale < 0.f ? 0.f : scale; }
  double GameTime() const { return _gameTime; }
  double RealTimeSinceStartup() const { return _realTime; }
  std::uint64_t FrameCount() const { return _frame; }

 private:
  float _scale = 1.f;
  float _delta = 0.f;
  float _realDelta = 0.f;
  double _gameTime = 0.0;
  double _realTime = 0.0;
  std::uint64_t _frame = 0;
};

}  // namespace engine
