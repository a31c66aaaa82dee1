#pragma once
// One mixer for every target: a fixed set of voices over sounds rendered in advance, three
// buses with their volumes, a pause that stops the world's sounds and ducks the music, and a
// limiter that keeps the sum inside full scale. Mono; driven on the main thread by whoever
// needs samples (an output device, a WAV file).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

using SoundId = std::uint32_t;

class Mixer {
 public:
  explicit Mixer(int sampleRate = 44100, int voices = 24, std::uint32_t seed = 1);

  int SampleRate() const { return _sampleRate; }
  int VoiceCount() const { return static_cast<int>(_voices.size()); }

  SoundId Add(std::string name, std::vector<float> samples, const SoundRules& rules);
  std::optional<SoundId> Find(const std::string& name) const;
  const std::string& Name(SoundId id) const { return _sounds.at(id).name; }
  std::size_t SoundCount() const { return _sounds.size(); }

  // Starts a sound at the next sample mixed; false when its limit, a pause, a silent bus (not
  // for a loop) or busier voices of higher priority refuse it.
  bool Play(SoundId id, float gain = 1.f);
  // Fades out every voice of the sound (a looping bed).
  void Stop(SoundId id);

  void SetMasterVolume(float v) { _master = Clamp01(v); }
  float MasterVolume() const { return _master; }
  void SetBusVolume(SoundBus bus, float v);
  float BusVolume(SoundBus bus) const { return _busVolume[Index(bus)]; }
  // Paused: the effects playing fade out at once and new ones are refused; the music falls
  // to `kDuck` of its volume; presses still sound.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }

  // Overwrites `out` with the next `out.size()` samples of the mix.
  void Mix(std::span<float> out);

  // Seconds of sound mixed so far: the clock of the limits.
  double Time() const { return static_cast<double>(_mixed) / _sampleRate; }
  int ActiveVoices() const;
  int ActiveVoices(SoundId id) const;
  // Starts granted and refused since the mixer was made, per sound.
  std::uint64_t Started(SoundId id) const { return _sounds.at(id).started; }
  std::uint64_t Refused(SoundId id) const { return _sounds.at(id).refused; }
  // The largest absolute sample Mix has produced.
  float Peak() const { return _peak; }

  static constexpr float kDuck = 0.3f;
  // Seconds a loop takes to rise to its level when started.
  static constexpr float kLoopFadeIn = 0.5f;
  // Below full scale, so a 16-bit file of the mix never holds a clipped sample.
  static constexpr float kCeiling = 0.89f;

 private:
  struct Sound {
    std::string name;
    std::vector<float> samples;
    SoundRules rules;
    std::vector<std::int64_t> recentStarts;  // ring of the last `limit` start times in samples
    std::size_t nextSlot = 0;
    std::uint64_t started = 0;
    std::uint64_t refused = 0;
  };
  struct Voice {
    bool active = false;
    SoundId sound = 0;
    double position = 0.0;
    double step = 1.0;
    float gain = 1.f;
    float fade = 1.f;       // 1 while playing; falls to 0 over a few milliseconds when stopped
    bool stopping = false;
    std::int64_t startedAt = 0;
  };

  static float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
  static std::size_t Index(SoundBus bus) { return static_cast<std::size_t>(bus); }
  bool WithinLimit(Sound& s) const;
  float MusicTarget() const;
  Voice* FreeVoice(int priority);
  float Random();  // uniform in [-1, 1]
  float MixVoice(Voice& v);

  int _sampleRate;
  std::vector<Sound> _sounds;
  std::vector<Voice> _voices;
  // A stolen voice finishes its 5 ms fade here, so that taking it over does not click.
  std::vector<Voice> _fading;
  float _busVolume[3] = {1.f, 1.f, 1.f};
  float _master = 1.f;
  bool _paused = false;
  float _musicGain = 1.f;  // follows the music's volume and the pause's duck smoothly
  float _limiterGain = 1.f;
  float _fadeStep = 0.f;
  float _duckStep = 0.f;
  float _fadeInStep = 0.f;
  float _limiterRelease = 0.f;
  std::int64_t _mixed = 0;
  std::uint32_t _random;
  float _peak = 0.f;
};

}  // namespace engine
