// The desktop backend of the sound: SDL2's audio queue, filled from the main thread.
#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include <vector>

#include "engine/audio/queue_feed.h"
#include "render/audio_device.h"

namespace render {

namespace {

class SdlAudio : public engine::AudioOutput {
 public:
  // Between a frame or two and a tenth of a second ahead: enough to ride out a slow frame,
  // too little to hear the sound trail the picture.
  SdlAudio(SDL_AudioDeviceID device, int sampleRate)
      : _device(device), _sampleRate(sampleRate), _feed(sampleRate, 1.f / 40.f, 0.1f) {}
  ~SdlAudio() override {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Write(std::span<const float> samples) override {
    const float queued = static_cast<float>(SDL_GetQueuedAudioSize(_device)) /
                         (static_cast<float>(_sampleRate) * sizeof(float));
    const std::vector<float>& out = _feed.Next(samples, queued);
    if (!out.empty()) SDL_QueueAudio(_device, out.data(), static_cast<Uint32>(out.size() * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID _device;
  int _sampleRate;
  engine::QueueFeed _feed;
};

}  // namespace

std::unique_ptr<engine::AudioOutput> OpenAudioDevice(int sampleRate, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread: no audio thread touches the game
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlAudio>(device, sampleRate);
}

}  // namespace render
#endif
