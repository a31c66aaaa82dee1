#pragma once
// The platform seam of the sound: where the mixer's samples are heard. SDL2's audio queue on
// the desktop, Web Audio in the browser; each file compiles only for its own target. Both are
// fed once a frame on the main thread with that frame's samples, a little ahead of the ear.
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace render {

// Null, with `error` saying why, when there is no device to play on.
std::unique_ptr<engine::AudioOutput> OpenAudioDevice(int sampleRate, std::string& error);

}  // namespace render
