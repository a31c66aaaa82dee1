#include "render/frame_pacer.h"

#include <thread>

namespace render {

float FramePacer::Wait(int fps) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
  _deadline += period;
  const auto now = Clock::now();
  // A frame that ran long starts a new schedule rather than rushing to catch up.
  if (_deadline < now) _deadline = now;
#ifndef __EMSCRIPTEN__
  // In the browser the page's animation frames set the pace; a sleep there would only spin.
  else std::this_thread::sleep_until(_deadline);
#endif
  const auto after = Clock::now();
  const float delta = std::chrono::duration<float>(after - _last).count();
  _last = after;
  ++_frames;
  return delta;
}

double FramePacer::AverageFps() const {
  const double seconds = std::chrono::duration<double>(_last - _start).count();
  return seconds > 0.0 ? static_cast<double>(_frames) / seconds : 0.0;
}

}  // namespace render
