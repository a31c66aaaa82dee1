#pragma once
// The sound of a world: a service (world.Get<Audio>()) holding the mixer with the sounds
// rendered from their data, and the outputs the mix goes to. Once told to follow a world's
// frames it mixes each frame's real time after the frame, so a run with fixed steps gives the
// same samples every time. A world without this service makes no sound and mixes nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/callback.h"

namespace engine {

class World;

class Audio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kVoices = 24;

  explicit Audio(int sampleRate = kSampleRate, int voices = kVoices);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  Mixer& GetMixer() { return _mixer; }
  const Mixer& GetMixer() const { return _mixer; }

  // Renders each sound and adds it to the mixer (a name given twice keeps the first).
  void Load(const std::vector<SoundDef>& bank);
  bool Has(const std::string& name) const { return _ids.contains(name); }
  // False for an unknown name, or when the mixer refuses the start.
  bool Play(const std::string& name, float gain = 1.f);
  // Plays on the world's sound when the world makes any; false otherwise.
  static bool PlayIn(World& world, const std::string& name);
  void Stop(const std::string& name);

  void AddOutput(std::unique_ptr<AudioOutput> output);
  // Mixes `realSeconds` of sound (fractions of a sample carry over) and hands it to the outputs;
  // without any output nothing is mixed.
  void Advance(float realSeconds);
  // From now on, after every step of `world`: the pause follows its time (a stopped clock
  // stops the world's sounds), then the step's real time is mixed.
  void FollowFrames(World& world);

 private:
  Mixer _mixer;
  std::unordered_map<std::string, SoundId> _ids;
  std::vector<std::unique_ptr<AudioOutput>> _outputs;
  std::vector<float> _buffer;
  double _owed = 0.0;  // samples due but not yet mixed
  World* _world = nullptr;
  CallbackId _stepHandler = 0;
};

}  // namespace engine
