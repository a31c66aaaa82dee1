/*
 * Checks the sound path at three points: WAV files written and read back, the Audio service
 * cutting world time into samples, and sound banks read from JSON. Audio follows a world's frames
 * and hands each chunk of mixed samples to its outputs, so tests attach an output that counts
 * them. With no output attached the mixer's clock stands still, and a stopped world clock pauses
 * it. Bank errors are compared by the path of the field they name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank_json.h"
#include "engine/audio/wav_file.h"
#include "engine/core/world.h"

namespace {

// The process id keeps test programs running at the same time from sharing a file.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("spirehold_audio_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(WavFile, WritesSixteenBitMonoThatReadsBackClampedToFullScale) {
  const std::string path = TempPath("roundtrip.wav");
  {
    engine::WavFileOutput out(path, 22050);
    const float a[] = {0.f, 0.5f, -0.5f};
    const float b[] = {1.f, 2.f, -3.f};
    out.Write(a);
    out.Write(b);
  }
  engine::WavData wav;
  std::string error;
  ASSERT_TRUE(engine::ReadWav(path, wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.channels, 1);
  // Full scale is 32767: 0.5 gives 16383.5, rounded to 16384. The 2 and -3 are clamped to 1 and
  // -1, so the lowest value is -32767, not -32768.
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, 32767, -32767}));
  std::filesystem::remove(path);
}

TEST(WavFile, AFileStillBeingWrittenReadsUpToItsLastWholeSecond) {
  const std::string path = TempPath("open.wav");
  // The writer stays open during the read. At 1000 samples a second, 2300 are written and the last
  // 300 do not make a whole second, so 2000 are read.
  engine::WavFileOutput out(path, 1000);
  const std::vector<float> second(1000, 0.25f);
  out.Write(second);
  out.Write(second);
  out.Write(std::vector<float>(300, 0.f));
  engine::WavData wav;
  std::string error;
  ASSERT_TRUE(engine::ReadWav(path, wav, error)) << error;
  EXPECT_EQ(wav.samples.size(), 2000u);
  // 0.25 of 32767 is 8191.75, rounded to 8192.
  EXPECT_EQ(wav.samples[1999], 8192);
  std::filesystem::remove(path);
}

TEST(WavFile, AFileThatCannotBeCreatedIsNamed) {
  try {
    // The failure has to come from the constructor, before any sample is written.
    engine::WavFileOutput out("/nonexistent-dir/x.wav", 44100);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/x.wav"), std::string::npos) << e.what();
  }
}

// Keeps only the size of each chunk. The sizes go to a vector of the test's own, because the
// output itself is handed over to Audio.
class Capture : public engine::AudioOutput {
 public:
  explicit Capture(std::vector<std::size_t>& chunks) : _chunks(&chunks) {}
  void Write(std::span<const float> samples) override { _chunks->push_back(samples.size()); }

 private:
  std::vector<std::size_t>* _chunks;
};

// Three stretches of one second each must add up to three times 44100. Steps such as 1/60 are not
// exact in a float, so a remainder dropped at each frame would show up as a wrong total.
TEST(Audio, FollowsTheWorldsStepsSampleForSampleAndCarriesTheFractions) {
  engine::World world;
  std::vector<std::size_t> chunks;
  auto& audio = world.Provide(std::make_unique<engine::Audio>());
  audio.AddOutput(std::make_unique<Capture>(chunks));
  audio.FollowFrames(world);
  world.StepFrames(60, 1.f / 60.f);
  ASSERT_EQ(chunks.size(), 60u);
  EXPECT_EQ(chunks[0], 735u);
  world.StepFrames(30, 1.f / 30.f);  // uneven: 1470 each
  world.StepFrames(7, 1.f / 7.f);    // 6300 each exactly, 44100 in all
  std::size_t total = 0;
  for (std::size_t n : chunks) total += n;
  EXPECT_EQ(total, 44100u * 3);
}

TEST(Audio, MixesNothingWhileNoOutputListens) {
  engine::World world;
  auto& audio = world.Provide(std::make_unique<engine::Audio>());
  audio.FollowFrames(world);
  world.StepFrames(60, 1.f / 60.f);
  // The second spent without an output does not count: after one is added, the clock reads 1.0 and
  // not 2.0.
  EXPECT_EQ(audio.GetMixer().Time(), 0.0);
  std::vector<std::size_t> chunks;
  audio.AddOutput(std::make_unique<Capture>(chunks));
  world.StepFrames(60, 1.f / 60.f);
  EXPECT_DOUBLE_EQ(audio.GetMixer().Time(), 1.0);
}

TEST(Audio, AStoppedClockPausesTheWorldsSounds) {
  engine::World world;
  auto& audio = world.Provide(std::make_unique<engine::Audio>());
  audio.Load({{"hit", {engine::SoundLayer{}}, {}}});
  audio.FollowFrames(world);
  world.GetTime().SetTimeScale(0.f);
  // Audio notices the changed time scale when the world steps, so a step follows each change
  // before the mixer is asked.
  world.Step(1.f / 60.f);
  EXPECT_TRUE(audio.GetMixer().Paused());
  EXPECT_FALSE(audio.Play("hit"));
  world.GetTime().SetTimeScale(2.f);
  world.Step(1.f / 60.f);
  EXPECT_TRUE(audio.Play("hit"));
  // The clock is running again, so this refusal comes from the unknown name alone.
  EXPECT_FALSE(audio.Play("no such sound"));
}

// The second name, "sounds.json", is the root of the field paths in the error messages.
engine::SoundBank Read(const std::string& text) { return engine::ReadSoundBank(engine::ParseJson(text, "t"), "sounds.json"); }

TEST(SoundBank, ReadsEveryFieldAndLeavesTheRestAtTheirDefaults) {
  const engine::SoundBank bank = Read(R"({"voices": 12, "sounds": {
    "press": {"bus": "interface", "volume": 0.3, "limit": 2, "window": 0.05, "pitchVariation": 1,
              "volumeVariation": 0.1, "priority": 3, "loop": true, "length": 2,
              "layers": [{"wave": "square", "startHz": 1200, "endHz": 800, "gain": 0.6, "delay": 0.01,
                          "attack": 0.001, "decay": 0.03, "sustain": 0.2, "hold": 0.1, "release": 0.05,
                          "lowpassHz": 3000, "duty": 0.25, "vibratoDepth": 0.5, "vibratoHz": 6}]},
    "hit": {"layers": [{"startHz": 100}]}}})");
  EXPECT_EQ(bank.voices, 12);
  ASSERT_EQ(bank.sounds.size(), 2u);
  // The sounds keep their order in the text; sorted by name, "hit" would come first.
  const engine::SoundDef& press = bank.sounds[0];
  EXPECT_EQ(press.name, "press");
  EXPECT_EQ(press.rules.bus, engine::SoundBus::Interface);
  EXPECT_EQ(press.rules.limit, 2);
  EXPECT_TRUE(press.rules.loop);
  EXPECT_FLOAT_EQ(press.length, 2.f);
  EXPECT_EQ(press.layers[0].wave, engine::Waveform::Square);
  EXPECT_FLOAT_EQ(press.layers[0].duty, 0.25f);
  // The length adds up delay, attack, decay, hold and release, here 0.191 s. Sustain is a level
  // and adds no time.
  EXPECT_FLOAT_EQ(press.layers[0].Length(), 0.01f + 0.001f + 0.03f + 0.1f + 0.05f);
  const engine::SoundDef& hit = bank.sounds[1];
  EXPECT_EQ(hit.rules.bus, engine::SoundBus::Effects);
  EXPECT_FLOAT_EQ(hit.layers[0].endHz, 100.f);  // no sweep unless asked
  EXPECT_EQ(hit.layers[0].wave, engine::Waveform::Sine);
  EXPECT_EQ(hit.length, 0.f);  // as long as its layers
}

TEST(SoundBank, ABadFieldIsNamedWithWhatWasExpected) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Limits apply to single fields and to their sum: a decay of 40 is refused by itself, while a
  // decay of 20 and a hold of 20 are each accepted but make a 40 second layer. Misspelt keys are
  // refused at every depth, so a typing mistake cannot quietly leave a default in place.
  const Case cases[] = {
      {R"({"sounds": {"hit": {"layers": []}}})", "sounds.json.sounds.hit.layers: expected at least one layer"},
      {R"({"sounds": {"hit": {"layers": [{"wave": "sawtooth"}]}}})", "sounds.hit.layers[0].wave: expected one of \"sine\""},
      {R"({"sounds": {"hit": {"layers": [{"startHz": 0}]}}})", "sounds.hit.layers[0].startHz: expected a number from 1"},
      {R"({"sounds": {"hit": {"layers": [{"decay": 40}]}}})", "sounds.hit.layers[0].decay: expected a number from 0"},
      {R"({"sounds": {"hit": {"layers": [{"decay": 20, "hold": 20}]}}})", "sounds.hit.layers[0]: expected a layer of at most 30 seconds"},
      {R"({"sounds": {"hit": {"volume": 2, "layers": [{}]}}})", "sounds.hit.volume: expected a number from 0"},
      {R"({"sounds": {"hit": {"limit": 0, "layers": [{}]}}})", "sounds.hit.limit: expected a whole number from 1 to 64"},
      {R"({"sounds": {"hit": {"bus": "sfx", "layers": [{}]}}})", "sounds.hit.bus: expected one of"},
      {R"({"sounds": {"hit": {"layres": [{}]}}})", "sounds.hit.layres: not a known field"},
      {R"({"sounds": {"hit": {"layers": [{"gian": 1}]}}})", "sounds.hit.layers[0].gian: not a known field"},
      // A length would cut a sound that does not loop.
      {R"({"sounds": {"hit": {"length": 2, "layers": [{}]}}})", "sounds.hit.length: expected only for a loop"},
      {R"({"sounds": {"bed": {"loop": true, "length": 0, "layers": [{}]}}})", "sounds.bed.length: expected a number from 0.5"},
      {R"({"voices": 0, "sounds": {}})", "voices: expected a whole number from 1 to 64"},
      {R"({"sound": {}})", "sound: not a known field"},
      {R"({"voices": 4})", "sounds.json.sounds: missing"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.json);
      // ADD_FAILURE does not leave the loop, so one accepted text does not hide the cases after
      // it.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const engine::JsonError& e) {
      // The message is searched for anywhere in the error, since most cases leave out the leading
      // file name.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what() << "\n  for " << c.json;
    }
  }
}

}  // namespace
