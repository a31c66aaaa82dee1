#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"

namespace {

using engine::Mixer;
using engine::SoundBus;
using engine::SoundRules;

constexpr int kRate = 1000;  // a slow clock keeps sample counts readable

// A constant level for `seconds`: every sample shows what the mix did to it.
std::vector<float> Flat(float level, float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), level);
}

SoundRules Rules(SoundBus bus = SoundBus::Effects, int limit = 64, float window = 0.f, int priority = 1) {
  SoundRules r;
  r.bus = bus;
  r.limit = limit;
  r.window = window;
  r.priority = priority;
  return r;
}

float PeakOf(Mixer& mixer, int samples) {
  std::vector<float> out(static_cast<std::size_t>(samples));
  mixer.Mix(out);
  float peak = 0.f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(Mixer, ASoundIsMixedAtItsVolumeFromTheNextSampleAndEndsWithItsSamples) {
  Mixer mixer(kRate, 4);
  SoundRules rules = Rules();
  rules.volume = 0.5f;
  const auto id = mixer.Add("beep", Flat(0.4f, 0.01f), rules);
  ASSERT_TRUE(mixer.Play(id));
  std::vector<float> out(20);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[9], 0.2f);
  EXPECT_FLOAT_EQ(out[10], 0.f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(Mixer, StartsBeyondTheLimitWithinTheWindowAreDroppedAndAllowedAgainAfterIt) {
  Mixer mixer(kRate, 16);
  const auto id = mixer.Add("hit", Flat(0.01f, 1.f), Rules(SoundBus::Effects, 3, 0.1f));
  int started = 0;
  for (int i = 0; i < 10; ++i) started += mixer.Play(id) ? 1 : 0;
  EXPECT_EQ(started, 3);
  EXPECT_EQ(mixer.Refused(id), 7u);
  PeakOf(mixer, 99);  // 0.099 s: the window has not passed
  EXPECT_FALSE(mixer.Play(id));
  PeakOf(mixer, 1);
  EXPECT_TRUE(mixer.Play(id));
  EXPECT_EQ(mixer.ActiveVoices(id), 4);
}

TEST(Mixer, AFullMixerStealsTheOldestVoiceOfTheLowestPriorityAndNeverAHigherOne) {
  Mixer mixer(kRate, 3);
  const auto low = mixer.Add("low", Flat(0.01f, 1.f), Rules(SoundBus::Effects, 64, 0.f, 0));
  const auto mid = mixer.Add("mid", Flat(0.01f, 1.f), Rules(SoundBus::Effects, 64, 0.f, 1));
  const auto high = mixer.Add("high", Flat(0.01f, 1.f), Rules(SoundBus::Effects, 64, 0.f, 2));
  ASSERT_TRUE(mixer.Play(high));
  ASSERT_TRUE(mixer.Play(low));
  PeakOf(mixer, 5);
  ASSERT_TRUE(mixer.Play(low));
  // Full: a mid takes the older low, then the newer one.
  EXPECT_TRUE(mixer.Play(mid));
  EXPECT_TRUE(mixer.Play(mid));
  EXPECT_EQ(mixer.ActiveVoices(low), 0);
  // Now only equals and a higher one are playing: a low start is refused, a mid steals a mid.
  EXPECT_FALSE(mixer.Play(low));
  EXPECT_TRUE(mixer.Play(mid));
  EXPECT_EQ(mixer.ActiveVoices(high), 1);
  EXPECT_EQ(mixer.ActiveVoices(), 3);
}

TEST(Mixer, AStolenVoiceFadesOutInsteadOfStoppingWithAClick) {
  Mixer mixer(kRate, 1);
  const auto held = mixer.Add("held", Flat(0.5f, 1.f), Rules());
  const auto quiet = mixer.Add("quiet", Flat(0.f, 1.f), Rules());
  ASSERT_TRUE(mixer.Play(held));
  PeakOf(mixer, 10);
  ASSERT_TRUE(mixer.Play(quiet));
  EXPECT_EQ(mixer.ActiveVoices(held), 0);
  std::vector<float> out(8);
  mixer.Mix(out);
  EXPECT_GT(out[0], 0.3f);  // falling from 0.5 over 5 ms (5 samples here), not cut to 0
  EXPECT_LT(out[3], out[0]);
  EXPECT_EQ(out[6], 0.f);
}

TEST(Mixer, APauseFadesTheWorldsSoundsOutAtOnceKeepsPressesAndDucksTheMusic) {
  Mixer mixer(kRate, 8);
  const auto effect = mixer.Add("hit", Flat(0.2f, 10.f), Rules(SoundBus::Effects));
  const auto press = mixer.Add("press", Flat(0.1f, 10.f), Rules(SoundBus::Interface));
  SoundRules loop = Rules(SoundBus::Music);
  loop.loop = true;
  const auto music = mixer.Add("bed", Flat(0.1f, 0.5f), loop);
  ASSERT_TRUE(mixer.Play(effect));
  ASSERT_TRUE(mixer.Play(music));
  mixer.SetPaused(true);
  EXPECT_FALSE(mixer.Play(effect));
  EXPECT_TRUE(mixer.Play(press));
  PeakOf(mixer, 6);  // the 5 ms fade
  EXPECT_EQ(mixer.ActiveVoices(effect), 0);
  PeakOf(mixer, 600);  // the duck and the bed's rise in have settled
  EXPECT_NEAR(PeakOf(mixer, 100), 0.1f + 0.1f * Mixer::kDuck, 1e-5f);
  EXPECT_EQ(mixer.ActiveVoices(music), 1);  // ducked, never stopped
  mixer.SetPaused(false);
  PeakOf(mixer, 300);
  EXPECT_NEAR(PeakOf(mixer, 100), 0.2f, 1e-5f);
  EXPECT_TRUE(mixer.Play(effect));
}

TEST(Mixer, ASilentBusRefusesItsSoundsAndTheMasterScalesTheRest) {
  Mixer mixer(kRate, 4);
  const auto effect = mixer.Add("hit", Flat(0.5f, 1.f), Rules(SoundBus::Effects));
  const auto press = mixer.Add("press", Flat(0.5f, 1.f), Rules(SoundBus::Interface));
  mixer.SetBusVolume(SoundBus::Effects, 0.f);
  EXPECT_FALSE(mixer.Play(effect));
  mixer.SetMasterVolume(0.5f);
  EXPECT_TRUE(mixer.Play(press));
  EXPECT_FLOAT_EQ(PeakOf(mixer, 10), 0.25f);
  mixer.SetMasterVolume(0.f);
  EXPECT_FALSE(mixer.Play(press));
}

TEST(Mixer, TheSumOfEveryVoiceAtFullScaleStaysUnderTheCeiling) {
  Mixer mixer(44100, 24);
  const std::vector<float> loud = engine::Synthesize({{engine::Waveform::Square, 110.f, 110.f, 1.f, 0.f, 0.001f, 0.f, 1.f, 0.5f}}, 44100);
  const auto id = mixer.Add("loud", loud, Rules());
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(mixer.Play(id));
  const float peak = PeakOf(mixer, 44100 / 2);
  EXPECT_LE(peak, Mixer::kCeiling);
  EXPECT_GT(peak, 0.8f);  // limited, not silenced
  EXPECT_LE(mixer.Peak(), Mixer::kCeiling);
}

TEST(Mixer, RepeatsVaryInPitchAndVolumeWithinTheirBounds) {
  Mixer mixer(kRate, 64);
  SoundRules rules = Rules();
  rules.volumeVariation = 0.2f;
  const auto id = mixer.Add("tick", Flat(0.5f, 0.002f), rules);
  std::vector<float> levels;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(mixer.Play(id));
    levels.push_back(PeakOf(mixer, 4));
  }
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_GE(*lo, 0.5f * 0.8f - 1e-6f);
  EXPECT_LE(*hi, 0.5f * 1.2f + 1e-6f);
  EXPECT_GT(*hi - *lo, 0.05f);  // not all alike
}

// The largest step between neighbouring samples: a click shows as one far above the music's own.
float LargestStep(const std::vector<float>& out) {
  float step = 0.f;
  for (std::size_t i = 1; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
  return step;
}

TEST(Mixer, ABedRisesInWaitsOutASilentBusAndGlidesWithItsSwitch) {
  Mixer mixer(kRate, 4);
  SoundRules rules = Rules(SoundBus::Music);
  rules.loop = true;
  const auto bed = mixer.Add("bed", Flat(0.2f, 0.25f), rules);
  std::vector<float> out(static_cast<std::size_t>(Mixer::kLoopFadeIn * kRate) + 200);

  // Started, it rises to its level instead of jumping to a sample mid-note.
  ASSERT_TRUE(mixer.Play(bed));
  mixer.Mix(out);
  EXPECT_LT(out.front(), 0.01f);
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
  EXPECT_LT(LargestStep(out), 0.01f);

  // Switched off it glides to silence, and stays playing so switching on brings it back.
  mixer.SetBusVolume(SoundBus::Music, 0.f);
  mixer.Mix(out);
  EXPECT_EQ(out.back(), 0.f);
  EXPECT_LT(LargestStep(out), 0.01f);
  EXPECT_EQ(mixer.ActiveVoices(bed), 1);
  mixer.SetBusVolume(SoundBus::Music, 1.f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
  EXPECT_LT(LargestStep(out), 0.01f);

  // A bed started while the music is off is taken, in silence, and comes up with the switch.
  mixer.Stop(bed);
  mixer.Mix(out);
  mixer.SetBusVolume(SoundBus::Music, 0.f);
  ASSERT_TRUE(mixer.Play(bed));
  mixer.Mix(out);
  EXPECT_EQ(PeakOf(mixer, 100), 0.f);
  mixer.SetBusVolume(SoundBus::Music, 1.f);
  mixer.Mix(out);
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
}

}  // namespace
