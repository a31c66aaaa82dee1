#pragma once
#include <span>

namespace engine {

// Where mixed samples go: a sound device, a web page's audio, a WAV file. Called on the main
// thread once a frame with that frame's samples (mono, full scale ±1).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Write(std::span<const float> samples) = 0;
};

}  // namespace engine
