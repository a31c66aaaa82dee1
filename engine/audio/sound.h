#pragma once
// A sound as data: layers of oscillators or noise, each with its own pitch sweep, envelope and
// filter, rendered once at start-up; and the rules the mixer plays it by.
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Effects are the world's sounds (a pause stops them), Interface the presses (heard while
// paused), Music the bed (a pause ducks it).
enum class SoundBus { Effects, Interface, Music };

struct SoundLayer {
  Waveform wave = Waveform::Sine;
  // Pitch at the start and the end of the layer, swept exponentially (an octave sounds even
  // whether it is low or high). For noise, the rate at which new random values are drawn.
  float startHz = 440.f;
  float endHz = 440.f;
  float gain = 1.f;
  float delay = 0.f;  // seconds of silence before the layer begins
  // Envelope, in seconds: linear rise to full, fall to `sustain` (a level, 0 to 1), held, then
  // released to silence.
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.f;
  float hold = 0.f;
  float release = 0.f;
  // One-pole low-pass cutoff in Hz; 0 leaves the layer unfiltered.
  float lowpassHz = 0.f;
  // Share of the period a square wave is high.
  float duty = 0.5f;
  // Depth in semitones and rate in Hz of a pitch wobble.
  float vibratoDepth = 0.f;
  float vibratoHz = 0.f;

  float Length() const { return delay + attack + decay + hold + release; }
};

struct SoundRules {
  SoundBus bus = SoundBus::Effects;
  float volume = 1.f;
  // At most `limit` starts within any `window` seconds of mixed time; more are dropped.
  int limit = 4;
  float window = 0.1f;
  // Each start is detuned by up to ± this many semitones and scaled by up to ± this share of
  // its volume, so that a repeated sound does not drone.
  float pitchVariation = 0.f;
  float volumeVariation = 0.f;
  // A start finding every voice busy takes the voice of the lowest priority below or equal
  // to its own; when all voices hold higher priorities it is dropped.
  int priority = 1;
  // A loop plays until stopped, fades in when started, and waits out a silent bus rather than
  // being refused, so that a bed comes back when its bus is turned up again.
  bool loop = false;
};

struct SoundDef {
  std::string name;
  std::vector<SoundLayer> layers;
  SoundRules rules;
  // A loop's length in seconds; its layers may ring past it (they wrap round). 0: as long as
  // its longest layer.
  float length = 0.f;
};

}  // namespace engine
