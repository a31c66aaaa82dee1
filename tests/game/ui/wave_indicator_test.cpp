/*
 * Plays small waves in the session fixture and reads back what the indicator writes: the label's
 * text and the slider's value. WavePlay adds both objects to the scene through the fixture's
 * extras hook, then steps until a chosen wave starts. The tests kill mobs by hand and count
 * frames, so the bar can be checked halfway through a tween as well as at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "game/session/session_fixture.h"
#include "game/ui/wave_indicator.h"

namespace {

using session_test::SceneSpec;
using session_test::SessionWorld;
using session_test::WaveSpec;

// 32 / 64 = 0.5 s, the time the bar takes to reach a new target.
constexpr int kHalfSecond = 32;  // frames of 1/64 s

struct WavePlay {
  explicit WavePlay(SceneSpec setup) : play(WithIndicator(std::move(setup))) {}

  static SceneSpec WithIndicator(SceneSpec setup) {
    // Replaces any extras the given setup already carried. It has to be set before the
    // SessionWorld is built, which is why this runs inside the initializer of play.
    setup.extras = [](engine::Scene& s, Session&) {
      auto& label = s.CreateObject("WaveLabel").AddComponent<engine::Text>();
      label.SetText("as built");
      engine::GameObject& bar = s.CreateObject("WaveBar");
      bar.AddComponent<engine::Slider>();
      bar.AddComponent<WaveIndicator>().Configure({.text = &label});
    };
    return setup;
  }

  std::string Label() const { return play.Find("WaveLabel").GetComponent<engine::Text>()->GetText(); }
  float Bar() const { return play.Find("WaveBar").GetComponent<engine::Slider>()->Value(); }
  // Steps until the session starts a wave of this absolute index.
  void UntilWaveStarts(int absoluteIndex) {
    // Waits for the index and for the count of level_start events together: wave index 3 needs
    // four events, so a wave that is current but not yet announced does not pass.
    ASSERT_TRUE(play.StepUntil([&] {
      return play.GetSession().AbsoluteWaveIndex() == absoluteIndex && !play.Events("level_start").empty() &&
             static_cast<int>(play.Events("level_start").size()) == absoluteIndex + 1;
    }));
  }

  SessionWorld play;
};

TEST(WaveIndicator, NamesTheWaveByNumberOrBossAndLeavesTheSceneTextUntilTheFirstWave) {
  WavePlay ui(SceneSpec({WaveSpec(1), WaveSpec(1, true), WaveSpec(1)}));
  EXPECT_EQ(ui.Label(), "as built");
  const std::vector<std::string> expected = {"WAVE 1", "BOSS", "WAVE 3"};
  for (int i = 0; i < 3; ++i) {
    ui.UntilWaveStarts(i);
    EXPECT_EQ(ui.Label(), expected[static_cast<std::size_t>(i)]);
    ui.play.WinWaves(1);
  }
}

TEST(WaveIndicator, FillsToEachDeathsShareInHalfASecondAndEmptiesAtTheNextWave) {
  WavePlay ui(SceneSpec({WaveSpec(4, false, 100.f), WaveSpec(2)}));
  ui.UntilWaveStarts(0);
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.Living().size() == 4; }));
  EXPECT_FLOAT_EQ(ui.Bar(), 0.f);
  for (float share : {0.25f, 0.5f, 0.75f, 1.f}) {
    const float before = ui.Bar();
    // Each death of the four adds 1/4. At 16 of the 32 frames the bar must lie strictly between
    // the old and the new share, which rules out a jump.
    ui.play.Living().front()->Die();
    ui.play.Step(kHalfSecond / 2);
    EXPECT_GT(ui.Bar(), before) << "on its way to " << share;
    EXPECT_LT(ui.Bar(), share) << "on its way to " << share;
    ui.play.Step(kHalfSecond / 2);
    EXPECT_FLOAT_EQ(ui.Bar(), share);
  }
  ui.UntilWaveStarts(1);
  ui.play.Step(kHalfSecond / 2);
  EXPECT_GT(ui.Bar(), 0.f) << "runs back, not jumps";
  ui.play.Step(kHalfSecond / 2);
  EXPECT_FLOAT_EQ(ui.Bar(), 0.f);
  EXPECT_EQ(ui.Label(), "WAVE 2");
}

// Two deaths in one frame: the later tween decides.
TEST(WaveIndicator, OverlappingTweensEndAtTheLatestTarget) {
  WavePlay ui(SceneSpec({WaveSpec(4, false, 100.f)}));
  ui.UntilWaveStarts(0);
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.Living().size() == 4; }));
  ui.play.Living()[0]->Die();
  // The second death comes 4 frames after the first, while the first tween still has 28 to run.
  // After 32 more frames both have had their time, and two deaths of four leave 0.5.
  ui.play.Step(4);
  ui.play.Living()[0]->Die();
  ui.play.Step(kHalfSecond);
  EXPECT_FLOAT_EQ(ui.Bar(), 0.5f);
}

// A finished pass of the wave list deletes the waves heard so far; the indicator must let go of
// them without touching them and follow the copies.
TEST(WaveIndicator, FollowsTheWavesOfLaterPassesOfTheList) {
  WavePlay ui(SceneSpec({WaveSpec(1), WaveSpec(2, false, 100.f)}));
  // Three wins go through the list of two and one wave into its second pass, so absolute index 3
  // is the two-mob wave again and one death fills half the bar.
  ui.play.WinWaves(3);
  ui.UntilWaveStarts(3);
  EXPECT_EQ(ui.Label(), "WAVE 4");
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.Living().size() == 2; }));
  ui.play.Living().front()->Die();
  ui.play.Step(kHalfSecond);
  EXPECT_FLOAT_EQ(ui.Bar(), 0.5f);
}

TEST(WaveIndicator, ADisabledIndicatorMissesWaveChanges) {
  WavePlay ui(SceneSpec({WaveSpec(1), WaveSpec(1)}));
  ui.UntilWaveStarts(0);
  // Disabled before the first wave is won, so the change to the second wave finds it off and the
  // old text stays.
  ui.play.Find("WaveBar").GetComponent<WaveIndicator>()->SetEnabled(false);
  ui.play.WinWaves(1);
  ui.UntilWaveStarts(1);
  EXPECT_EQ(ui.Label(), "WAVE 1");
}

}  // namespace
