#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate, int voices, std::uint32_t seed)
    : _sampleRate(sampleRate > 0 ? sampleRate : 44100), _voices(static_cast<std::size_t>(std::max(voices, 1))),
      _fading(8), _random(seed ? seed : 1u) {
  const float rate = static_cast<float>(_sampleRate);
  _fadeStep = 1.f / (0.005f * rate);  // a stop takes 5 ms: no click
  _duckStep = 1.f / (0.2f * rate);    // the duck moves over 0.2 s
  _fadeInStep = 1.f / (kLoopFadeIn * rate);
  _limiterRelease = 1.f - std::exp(-1.f / (0.15f * rate));
}

SoundId Mixer::Add(std::string name, std::vector<float> samples, const SoundRules& rules) {
  Sound s;
  s.name = std::move(name);
  s.samples = std::move(samples);
  s.rules = rules;
  s.rules.limit = std::max(s.rules.limit, 1);
  s.recentStarts.assign(static_cast<std::size_t>(s.rules.limit), INT64_MIN);
  _sounds.push_back(std::move(s));
  return static_cast<SoundId>(_sounds.size() - 1);
}

std::optional<SoundId> Mixer::Find(const std::string& name) const {
  for (std::size_t i = 0; i < _sounds.size(); ++i)
    if (_sounds[i].name == name) return static_cast<SoundId>(i);
  return std::nullopt;
}

float Mixer::Random() {
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return static_cast<float>(_random) / 2147483648.f - 1.f;
}

bool Mixer::WithinLimit(Sound& s) const {
  // The oldest of the last `limit` starts must lie outside the window.
  const auto window = static_cast<std::int64_t>(std::llround(static_cast<double>(s.rules.window) * _sampleRate));
  const std::int64_t oldest = s.recentStarts[s.nextSlot];
  return oldest == INT64_MIN || _mixed - oldest >= window;
}

Mixer::Voice* Mixer::FreeVoice(int priority) {
  Voice* best = nullptr;
  for (Voice& v : _voices) {
    if (!v.active) return &v;
    const SoundRules& r = _sounds[v.sound].rules;
    if (r.loop || r.priority > priority) continue;
    // The lowest priority goes first, and among equals the one that has played longest.
    if (!best || r.priority < _sounds[best->sound].rules.priority ||
        (r.priority == _sounds[best->sound].rules.priority && v.startedAt < best->startedAt))
      best = &v;
  }
  return best;
}

bool Mixer::Play(SoundId id, float gain) {
  if (id >= _sounds.size()) return false;
  Sound& s = _sounds[id];
  const SoundBus bus = s.rules.bus;
  const bool silent = !s.rules.loop && (_master <= 0.f || _busVolume[Index(bus)] <= 0.f);
  if (silent || s.samples.empty() || (_paused && bus == SoundBus::Effects) || !WithinLimit(s)) {
    ++s.refused;
    return false;
  }
  Voice* v = FreeVoice(s.rules.priority);
  if (!v) {
    ++s.refused;
    return false;
  }
  if (v->active) {
    // Taken over: the old sound fades out in a spare slot (or, when all are busy, is cut).
    for (Voice& f : _fading)
      if (!f.active) {
        f = *v;
        f.stopping = true;
        break;
      }
  }
  const float detune = s.rules.pitchVariation * Random();
  const float level = 1.f + s.rules.volumeVariation * Random();
  // A loop's first sample may be a note still ringing from its end: it rises in, not with a click.
  *v = Voice{true, id, 0.0, std::exp2(static_cast<double>(detune) / 12.0), std::max(gain * level, 0.f),
             s.rules.loop ? 0.f : 1.f, false, _mixed};
  s.recentStarts[s.nextSlot] = _mixed;
  s.nextSlot = (s.nextSlot + 1) % s.recentStarts.size();
  ++s.started;
  return true;
}

void Mixer::Stop(SoundId id) {
  for (Voice& v : _voices)
    if (v.active && v.sound == id) v.stopping = true;
}

float Mixer::MusicTarget() const { return _busVolume[Index(SoundBus::Music)] * (_paused ? kDuck : 1.f); }

void Mixer::SetBusVolume(SoundBus bus, float v) {
  _busVolume[Index(bus)] = Clamp01(v);
  if (bus != SoundBus::Music) return;
  // With no music sounding there is nothing to glide: a bed started later begins at the level set.
  for (const Voice& voice : _voices)
    if (voice.active && _sounds[voice.sound].rules.bus == SoundBus::Music) return;
  _musicGain = MusicTarget();
}

void Mixer::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (!paused) return;
  for (Voice& v : _voices)
    if (v.active && _sounds[v.sound].rules.bus == SoundBus::Effects) v.stopping = true;
}

int Mixer::ActiveVoices() const {
  int n = 0;
  for (const Voice& v : _voices) n += v.active ? 1 : 0;
  return n;
}

int Mixer::ActiveVoices(SoundId id) const {
  int n = 0;
  for (const Voice& v : _voices) n += v.active && v.sound == id ? 1 : 0;
  return n;
}

// One sample of a voice, linearly interpolated, before the bus volumes.
float Mixer::MixVoice(Voice& v) {
  const Sound& s = _sounds[v.sound];
  const std::size_t n = s.samples.size();
  auto i = static_cast<std::size_t>(v.position);
  if (i >= n) {
    if (!s.rules.loop) {
      v.active = false;
      return 0.f;
    }
    v.position = std::fmod(v.position, static_cast<double>(n));
    i = static_cast<std::size_t>(v.position);
  }
  const float frac = static_cast<float>(v.position - static_cast<double>(i));
  const float a = s.samples[i];
  const float b = i + 1 < n ? s.samples[i + 1] : (s.rules.loop ? s.samples[0] : 0.f);
  v.position += v.step;
  float out = (a + (b - a) * frac) * v.gain * s.rules.volume;
  if (v.stopping) {
    v.fade -= _fadeStep;
    if (v.fade <= 0.f) {
      v.active = false;
      return 0.f;
    }
    out *= v.fade;
  } else if (v.fade < 1.f) {
    v.fade = std::min(1.f, v.fade + _fadeInStep);
    out *= v.fade;
  }
  return out;
}

void Mixer::Mix(std::span<float> out) {
  // The music's volume moves smoothly too: the switch and the duck never click the bed.
  const float musicTarget = MusicTarget();
  for (float& sample : out) {
    if (_musicGain < musicTarget) _musicGain = std::min(musicTarget, _musicGain + _duckStep);
    if (_musicGain > musicTarget) _musicGain = std::max(musicTarget, _musicGain - _duckStep);
    float bus[3] = {0.f, 0.f, 0.f};
    for (Voice& v : _voices)
      if (v.active) bus[Index(_sounds[v.sound].rules.bus)] += MixVoice(v);
    for (Voice& v : _fading)
      if (v.active) bus[Index(_sounds[v.sound].rules.bus)] += MixVoice(v);
    float sum = _master * (bus[0] * _busVolume[0] + bus[1] * _busVolume[1] + bus[2] * _musicGain);
    // The gain drops at once to hold a peak under the ceiling and recovers over 0.15 s, so a
    // crowd's hits grow dense rather than distorted.
    const float level = std::fabs(sum) * _limiterGain;
    if (level > kCeiling) _limiterGain = kCeiling / std::fabs(sum);
    // The clamp only catches the last bit of rounding in the division above.
    sum = std::clamp(sum * _limiterGain, -kCeiling, kCeiling);
    _limiterGain += (1.f - _limiterGain) * _limiterRelease;
    sample = sum;
    _peak = std::max(_peak, std::fabs(sum));
    ++_mixed;
  }
}

}  // namespace engine
