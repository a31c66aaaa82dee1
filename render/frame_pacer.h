#pragma once
// Holds the loop to the target frame rate by sleeping out what is left of each frame; swap
// intervals are unreliable under software rendering and virtual displays.
#include <chrono>

namespace render {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps until one frame at `fps` has passed since the previous call; returns the real
  // seconds since then (the frame's delta).
  float Wait(int fps);
  // Frames per second over the frames since construction.
  double AverageFps() const;

 private:
  Clock::time_point _start = Clock::now();
  Clock::time_point _last = _start;
  Clock::time_point _deadline = _start;
  long _frames = 0;
};

}  // namespace render
