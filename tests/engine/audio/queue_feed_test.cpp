#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/queue_feed.h"

namespace queue_feed_test {

constexpr int kRate = 44100;
constexpr std::size_t kFrame = 735;
constexpr float kCushion = 1.f / 40.f;
constexpr float kCeiling = 0.1f;

// A held note, as a bed is: any cut of it is a step far above its own.
class Note {
 public:
  std::vector<float> Frame() {
    std::vector<float> out(kFrame);
    for (float& s : out) s = 0.5f * std::sin(2.f * std::numbers::pi_v<float> * 440.f * static_cast<float>(_n++) / kRate);
    return out;
  }
  static constexpr float kSteepest = 0.5f * 2.f * std::numbers::pi_v<float> * 440.f / kRate;

 private:
  long _n = 0;
};

float LargestStep(const std::vector<float>& x) {
  float step = 0.f;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
  return step;
}

TEST(QueueFeed, PassesTheMixOnUnchangedWhileTheQueueIsInItsRange) {
  engine::QueueFeed feed(kRate, kCushion, kCeiling);
  Note note;
  std::vector<float> in, out;
  for (int frame = 0; frame < 10; ++frame) {
    const std::vector<float> mixed = note.Frame();
    in.insert(in.end(), mixed.begin(), mixed.end());
    const std::vector<float>& q = feed.Next(mixed, frame == 0 ? 0.f : 0.05f);
    out.insert(out.end(), q.begin(), q.end());
  }
  const auto cushion = static_cast<std::size_t>(std::lround(kCushion * kRate));
  const auto fade = static_cast<std::size_t>(std::lround(engine::QueueFeed::kFadeSeconds * kRate));
  ASSERT_EQ(out.size(), cushion + in.size() - fade);  // the last few milliseconds wait for the next frame
  for (std::size_t i = 0; i < cushion; ++i) ASSERT_EQ(out[i], 0.f);
  for (std::size_t i = fade; i + cushion < out.size(); ++i) ASSERT_EQ(out[cushion + i], in[i]) << i;
  EXPECT_LE(LargestStep(out), Note::kSteepest * 1.1f);  // the very start rises in
}

TEST(QueueFeed, AFullQueueDropsTheFrameAndADryOneRestartsItWithoutAClick) {
  engine::QueueFeed feed(kRate, kCushion, kCeiling);
  Note note;
  const float queued[] = {0.f, 0.05f, 0.2f /* full */, 0.05f, 0.f /* dry */, 0.05f};
  std::vector<float> out;
  std::size_t ranDry = 0;
  for (float q : queued) {
    if (q == 0.f) ranDry = out.size();
    const std::vector<float>& part = feed.Next(note.Frame(), q);
    out.insert(out.end(), part.begin(), part.end());
  }
  // Fades of 5 ms add at most 0.5 / 220 to the note's own steepest step; a cut would be ~0.5.
  // The one step left is where the device ran out, before any frame could know.
  const auto dry = out.begin() + static_cast<std::ptrdiff_t>(ranDry);
  EXPECT_LE(LargestStep({out.begin(), dry}), Note::kSteepest + 0.5f / 200.f);
  EXPECT_LE(LargestStep({dry, out.end()}), Note::kSteepest + 0.5f / 200.f);
  const auto cushion = static_cast<std::size_t>(std::lround(kCushion * kRate));
  const auto fade = static_cast<std::size_t>(std::lround(engine::QueueFeed::kFadeSeconds * kRate));
  // Two cushions; the dropped frame is gone, and so is what was held when the queue ran dry.
  EXPECT_EQ(out.size(), 2 * cushion + 5 * kFrame - 2 * fade);
}

}  // namespace queue_feed_test
