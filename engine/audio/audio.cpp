/*
 * Turns named sound definitions into mixer sounds and passes the mix to the outputs. Load() must
 * come before Play(), since names are resolved through the map it fills. Once a world is followed,
 * its step callback sets the pause and drives Advance(), which converts real time into whole
 * samples in one reused buffer.
 */
#include "engine/audio/audio.h"

#include <cmath>
#include <functional>

#include "engine/audio/synth.h"
#include "engine/core/world.h"

namespace engine {

Audio::Audio(int sampleRate, int voices) : _mixer(sampleRate, voices) {}

Audio::~Audio() {
  // The handler captures `this`, so it must not outlive this object.
  if (_world) _world->OnStepped.Remove(_stepHandler);
}

void Audio::Load(const std::vector<SoundDef>& bank) {
  for (const SoundDef& def : bank) {
    if (_ids.contains(def.name)) continue;
    // Seeded by the name: a sound's noise does not change when others are added.
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(def.name) | 1u);
    _ids[def.name] = _mixer.Add(def.name, Synthesize(def.layers, _mixer.SampleRate(), seed, def.length), def.rules);
  }
}

bool Audio::Play(const std::string& name, float gain) {
  auto it = _ids.find(name);
  return it != _ids.end() && _mixer.Play(it->second, gain);
}

bool Audio::PlayIn(World& world, const std::string& name) {
  return world.Has<Audio>() && world.Get<Audio>().Play(name);
}

void Audio::Stop(const std::string& name) {
  if (auto it = _ids.find(name); it != _ids.end()) _mixer.Stop(it->second);
}

void Audio::AddOutput(std::unique_ptr<AudioOutput> output) {
  if (output) _outputs.push_back(std::move(output));
}

void Audio::Advance(float realSeconds) {
  // A mix nobody hears is not made (a window that fell back to running headless).
  if (!(realSeconds > 0.f) || _outputs.empty()) return;
  // At 44100 Hz a frame of 1/144 s owes 306.25 samples: 306 are mixed and 0.25 waits, so rounding
  // never adds up to drift.
  _owed += static_cast<double>(realSeconds) * _mixer.SampleRate();
  const auto count = static_cast<std::size_t>(std::floor(_owed));
  if (count == 0) return;
  _owed -= static_cast<double>(count);
  _buffer.resize(count);
  _mixer.Mix(_buffer);
  for (auto& out : _outputs) out->Write(_buffer);
}

void Audio::FollowFrames(World& world) {
  // Drops the earlier handler first, or following the same world twice would mix each step twice.
  if (_world) _world->OnStepped.Remove(_stepHandler);
  _world = &world;
  _stepHandler = world.OnStepped.Add([this](float realDelta) {
    // Set before mixing, so effects already start fading in the step that stops the clock.
    _mixer.SetPaused(_world->GetTime().TimeScale() <= 0.f);
    Advance(realDelta);
  });
}

}  // namespace engine
