#pragma once
// Runs a world without a window: fixed real steps of 1 / target frame rate (read each frame,
// so a change of the setting takes effect at once), as fast as the CPU allows.
#include <cstdint>
#include <functional>

namespace engine {

class World;

class FrameDriver {
 public:
  explicit FrameDriver(World& world) : _world(&world) {}

  float FrameDelta() const;
  void Run(int frames);
  // Tests `done` before each frame; stops when it holds (true) or after `maxFrames` (false).
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  std::int64_t FramesRun() const { return _frames; }

 private:
  void StepOnce();

  World* _world;
  std::int64_t _frames = 0;
};

}  // namespace engine
