// The desktop backend of the sound: SDL2's audio queue, filled from the main thread.
#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include <vector>

#include "render/audio_device.h"

namespace render {

namespace {

class SdlAudio : public engine::AudioOutput {
 public:
  SdlAudio(SDL_AudioDeviceID device, int sampleRate) : _device(device), _sampleRate(sampleRate) {}
  ~SdlAudio() override {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The queue is kept between a frame or two and a tenth of a second ahead: enough to ride
  // out a slow frame, too little to hear the sound trail the picture. A frame that finds the
  // queue dry starts it again behind a short cushion of silence; one that finds it full is
  // dropped rather than let the delay grow.
  void Write(std::span<const float> samples) override {
    const Uint32 bytesPerSecond = static_cast<Uint32>(_sampleRate) * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(_device);
    if (queued > bytesPerSecond / 10) return;
    if (queued == 0) {
      const std::vector<float> cushion(static_cast<std::size_t>(_sampleRate / 40), 0.f);
      SDL_QueueAudio(_device, cushion.data(), static_cast<Uint32>(cushion.size() * sizeof(float)));
    }
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID _device;
  int _sampleRate;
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
