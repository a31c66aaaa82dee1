#pragma once
// Feeds a device queue filled once a frame from the main thread, without clicks. The queue is
// kept between a cushion and a ceiling of time ahead; a frame that finds it full is dropped so
// the delay cannot grow, and one that finds it dry restarts it behind silence. Either would cut
// a held note mid-wave, so a few milliseconds are held back each frame: a drop lets what was
// playing fade out, and the sound after a drop or a dry queue fades in.
#include <span>
#include <vector>

namespace engine {

class QueueFeed {
 public:
  QueueFeed(int sampleRate, float cushionSeconds, float ceilingSeconds);

  // The samples to append to a queue now `queuedSeconds` ahead, given this frame's mix.
  const std::vector<float>& Next(std::span<const float> mixed, float queuedSeconds);

  static constexpr float kFadeSeconds = 0.005f;

 private:
  std::size_t _cushion;
  float _ceiling;
  std::size_t _fade;
  std::vector<float> _held;  // the end of the last frame, not yet queued
  std::vector<float> _out;
  bool _fadeIn = true;
};

}  // namespace engine
