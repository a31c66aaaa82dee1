/*
 * Advances a world frame by frame, with step lengths taken from the display settings.
 */
#include "engine/services/frame_driver.h"

#include "engine/core/world.h"
#include "engine/services/display_settings.h"

namespace engine {

float FrameDriver::FrameDelta() const {
  return 1.f / static_cast<float>(_world->Get<DisplaySettings>().TargetFrameRate());
}

void FrameDriver::StepOnce() {
  _world->Step(FrameDelta());
  ++_frames;
}

void FrameDriver::Run(int frames) {
  for (int i = 0; i < frames; ++i) StepOnce();
}

bool FrameDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    StepOnce();
  }
  // Tested once more, so a condition met by the last frame still counts.
  return done();
}

}  // namespace engine
