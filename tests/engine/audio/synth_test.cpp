/*
 * Checks engine::Synthesize by measuring the samples it returns: pitch by counting upward zero
 * crossings, loudness by peaks over index ranges, smoothness by the differences between
 * neighbouring samples. Tone builds the constant-level layer most cases start from, and each case
 * then changes only the fields it is about. Layers go in as a list with a sample rate, a seed and
 * a loop length where the case needs them, and come back mixed into one vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"

namespace {

using engine::SoundLayer;
using engine::Waveform;

SoundLayer Tone(Waveform wave, float startHz, float endHz, float seconds) {
  SoundLayer l;
  l.wave = wave;
  l.startHz = startHz;
  l.endHz = endHz;
  l.attack = 0.f;
  l.decay = 0.f;
  l.sustain = 1.f;
  l.hold = seconds;
  return l;
}

int RisingCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  // A wave that starts at zero has no negative sample before it, so its first rise goes uncounted:
  // 440 cycles of a sine give about 439, within the tolerance of 2.
  for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.f && s[i] >= 0.f ? 1 : 0;
  return n;
}

TEST(Synth, EachWaveHoldsItsPitch) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    const auto s = engine::Synthesize({Tone(wave, 440.f, 440.f, 1.f)}, 44100);
    ASSERT_EQ(s.size(), 44100u);
    EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 440, 2) << static_cast<int>(wave);
  }
}

TEST(Synth, ASweepIsExponentialTheMiddleOfAnOctaveUpIsHalfAnOctaveUp) {
  const auto s = engine::Synthesize({Tone(Waveform::Sine, 200.f, 800.f, 2.f)}, 44100);
  // Around the middle the pitch is 400 Hz (a linear sweep would be at 500).
  const int around = RisingCrossings(s, 44100 - 2205, 44100 + 2205);
  // The window is 4410 samples, a tenth of a second: 400 Hz crosses 40 times in it, 500 Hz would
  // cross 50 times.
  EXPECT_NEAR(around, 40, 2);
}

TEST(Synth, TheEnvelopeShapesTheLayerAndADelayedLayerStartsLate) {
  SoundLayer a = Tone(Waveform::Sine, 100.f, 100.f, 0.f);
  a.attack = 0.1f;
  a.decay = 0.1f;
  a.sustain = 0.f;
  a.hold = 0.f;
  SoundLayer b = a;
  b.delay = 0.3f;
  const auto s = engine::Synthesize({a, b}, 1000);
  // At 1000 samples a second each layer lasts 200 samples (attack plus decay); the second starts
  // at 300, so the mix ends at 500.
  ASSERT_EQ(s.size(), 500u);
  float first = 0.f, gap = 0.f, second = 0.f;
  for (std::size_t i = 0; i < 200; ++i) first = std::max(first, std::fabs(s[i]));
  for (std::size_t i = 205; i < 300; ++i) gap = std::max(gap, std::fabs(s[i]));
  for (std::size_t i = 300; i < 500; ++i) second = std::max(second, std::fabs(s[i]));
  EXPECT_GT(first, 0.5f);
  EXPECT_EQ(gap, 0.f);
  EXPECT_GT(second, 0.5f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndALoudSumIsBroughtToFullScale) {
  SoundLayer noise = Tone(Waveform::Noise, 20000.f, 20000.f, 0.2f);
  noise.gain = 3.f;
  const auto a = engine::Synthesize({noise, noise}, 44100, 7);
  EXPECT_EQ(a, engine::Synthesize({noise, noise}, 44100, 7));
  EXPECT_NE(a, engine::Synthesize({noise, noise}, 44100, 8));
  float peak = 0.f;
  for (float v : a) peak = std::max(peak, std::fabs(v));
  EXPECT_FLOAT_EQ(peak, 1.f);
}

TEST(Synth, ALowPassTakesTheEdgeOffNoise) {
  SoundLayer raw = Tone(Waveform::Noise, 22050.f, 22050.f, 0.5f);
  SoundLayer soft = raw;
  soft.lowpassHz = 500.f;
  // Sums the absolute steps, so it compares only sounds of equal length, as these two are.
  auto roughness = [](const std::vector<float>& s) {
    double d = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) d += std::fabs(s[i] - s[i - 1]);
    return d;
  };
  EXPECT_LT(roughness(engine::Synthesize({soft}, 44100)), roughness(engine::Synthesize({raw}, 44100)) * 0.2);
}

TEST(Synth, ALoopIsItsLengthAndWhatRingsPastItsEndCarriesOnFromItsStart) {
  constexpr int kLoopRate = 8000;
  // A note starting 0.8 s into a 1 s loop and lasting 0.5 s: its last 0.3 s belong at the start.
  const engine::SoundLayer note{engine::Waveform::Sine, 333.f, 333.f, 0.5f, 0.8f, 0.05f, 0.f, 1.f, 0.3f, 0.15f};
  const std::vector<float> straight = engine::Synthesize({note}, kLoopRate);
  const std::vector<float> loop = engine::Synthesize({note}, kLoopRate, 1, 1.f);
  ASSERT_EQ(loop.size(), static_cast<std::size_t>(kLoopRate));
  ASSERT_EQ(straight.size(), static_cast<std::size_t>(1.3 * kLoopRate));
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The straight render has 10400 samples, so only the first 2400 of the loop get a tail added,
    // sample 0 from sample 8000.
    const float wrapped = i + loop.size() < straight.size() ? straight[i + loop.size()] : 0.f;
    ASSERT_FLOAT_EQ(loop[i], straight[i] + wrapped) << "sample " << i;
  }
  // The join is no step: the last sample runs on into the first as within the note.
  const float join = std::fabs(loop.front() - loop.back());
  EXPECT_GT(std::fabs(loop.front()), 0.01f);  // the note is sounding across it
  EXPECT_LT(join, 2.f * 3.1416f * 333.f / kLoopRate * 0.5f);  // the sine's steepest step
}

}  // namespace
