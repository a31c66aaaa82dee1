/*
 * Renders layers of simple waveforms into one buffer of mono samples. Synthesize sizes the buffer,
 * has RenderLayer add each layer to it in turn, then scales the sum if its peak is above 1.
 * RenderLayer steps an oscillator phase sample by sample and puts the wave through a low-pass
 * filter, the gain and the envelope. The layers share one Noise generator, so their order affects
 * the noise each one gets.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Smooths the step of a square or saw wave where the phase wraps, which otherwise folds
// high harmonics back down as a harsh buzz. `t` is the phase in [0, 1), `dt` its step.
float PolyBlep(float t, float dt) {
  // The result climbs from -1 to 0 in the step after the wrap, and from 0 to 1 in the step before
  // it. With dt 0.1, phase 0.95 gives 0.25 and 0.05 gives -0.25, so a saw passes through 0.65 and
  // -0.65 instead of 0.9 and -0.9.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

class Noise {
 public:
  // A state of zero would stay zero under xorshift, so seed 0 becomes 1.
  explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {
    // xorshift32: cheap and the same everywhere.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.f - 1.f;
  }

 private:
  std::uint32_t _state;
};

// Each stage takes its length off t before the next is tested, so a stage of length zero is
// skipped without a division by it. Decay and release fall along a square: with sustain 0.5,
// halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
float Envelope(const SoundLayer& l, float t) {
  if (t < l.attack) return l.attack > 0.f ? t / l.attack : 1.f;
  t -= l.attack;
  if (t < l.decay) {
    const float x = 1.f - t / l.decay;
    return l.sustain + (1.f - l.sustain) * x * x;
  }
  t -= l.decay;
  if (t < l.hold) return l.sustain;
  t -= l.hold;
  if (t < l.release) {
    const float x = 1.f - t / l.release;
    return l.sustain * x * x;
  }
  return 0.f;
}

void RenderLayer(const SoundLayer& l, int sampleRate, Noise& noise, bool wrap, std::vector<float>& out) {
  const float rate = static_cast<float>(sampleRate);
  const auto begin = static_cast<std::size_t>(std::lround(l.delay * rate));
  const float body = l.attack + l.decay + l.hold + l.release;
  const auto count = static_cast<std::size_t>(std::lround(body * rate));
  const float startHz = std::max(l.startHz, 1.f);
  const float ratio = std::max(l.endHz, 1.f) / startHz;
  const float lowpass = l.lowpassHz > 0.f ? 1.f - std::exp(-kTwoPi * l.lowpassHz / rate) : 1.f;
  float phase = 0.f;
  float held = noise.Next();
  float filtered = 0.f;
  for (std::size_t i = 0; i < count && (wrap || begin + i < out.size()); ++i) {
    const float t = static_cast<float>(i) / rate;
    // A held note skips the sweep: the beds hold dozens of seconds of them, rendered at start-up.
    float hz = ratio == 1.f ? startHz : startHz * std::pow(ratio, body > 0.f ? t / body : 0.f);
    if (l.vibratoDepth != 0.f) hz *= std::exp2(l.vibratoDepth / 12.f * std::sin(kTwoPi * l.vibratoHz * t));
    // With a step of at most 0.5, one subtraction is enough to bring the phase back below 1.
    const float dt = std::min(hz / rate, 0.5f);
    float v = 0.f;
    switch (l.wave) {
      case Waveform::Sine: v = std::sin(kTwoPi * phase); break;
      case Waveform::Triangle: v = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
      case Waveform::Square: {
        const float duty = std::clamp(l.duty, 0.05f, 0.95f);
        v = phase < duty ? 1.f : -1.f;
        v += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge, at duty, lands on 0, where PolyBlep expects
        // the step.
        v -= PolyBlep(std::fmod(phase + 1.f - duty, 1.f), dt);
        break;
      }
      case Waveform::Saw: v = 2.f * phase - 1.f - PolyBlep(phase, dt); break;
      case Waveform::Noise: v = held; break;
    }
    phase += dt;
    if (phase >= 1.f) {
      phase -= 1.f;
      held = noise.Next();
    }
    filtered += lowpass * (v - filtered);
    // The remainder matters only when wrapping: in a buffer of 100 samples, a layer that begins at
    // 90 puts its sample 15 at index 5.
    out[(begin + i) % out.size()] += filtered * l.gain * Envelope(l, t);
  }
}

}  // namespace

std::vector<float> Synthesize(const std::vector<SoundLayer>& layers, int sampleRate, std::uint32_t seed,
                              float loopLength) {
  float length = loopLength;
  if (length <= 0.f)
    for (const SoundLayer& l : layers) length = std::max(length, l.Length());
  std::vector<float> out(static_cast<std::size_t>(std::lround(length * static_cast<float>(sampleRate))), 0.f);
  // RenderLayer takes a remainder by the buffer's size, so an empty one must stop here.
  if (out.empty()) return out;
  Noise noise(seed);
  for (const SoundLayer& l : layers) RenderLayer(l, sampleRate, noise, loopLength > 0.f, out);
  float peak = 0.f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 1.f)
    for (float& s : out) s /= peak;
  return out;
}

}  // namespace engine
