/*
 * Checks the state rules of toggles, toggle groups, sliders and images. Toggle tests use a scene
 * with two toggles in one group, where a change made by code or by the pointer to one toggle also
 * switches the other, and listeners record what was reported. The remaining tests create a widget
 * on its own, without a scene, and look at clamping and change events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_world.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;

// Starts with fps60 on and fps30 off, in a group that does not allow both to be off.
struct Toggles : UiWorld {
  ToggleGroup* group = nullptr;
  Toggle* fps60 = nullptr;
  Toggle* fps30 = nullptr;
  std::vector<bool> seen60, seen30;

  void SetUp() override {
    UiWorld::SetUp();
    group = &scene->CreateObject("FpsGroup").AddComponent<ToggleGroup>();
    fps60 = &Element("60fps", {100.f, 100.f}, {50.f, 50.f}).AddComponent<Toggle>();
    fps30 = &Element("30fps", {200.f, 100.f}, {50.f, 50.f}).AddComponent<Toggle>();
    fps60->SetGroup(group);
    fps30->SetGroup(group);
    fps60->SetIsOn(true);
    // Listeners are added after the initial state is set, so both records start empty and hold
    // only what a test causes.
    fps60->OnValueChanged.Add([this](bool v) { seen60.push_back(v); });
    fps30->OnValueChanged.Add([this](bool v) { seen30.push_back(v); });
  }
};

TEST_F(Toggles, TurningOneOnTurnsTheOtherOffAndTellsBoth) {
  fps30->SetIsOn(true);
  EXPECT_TRUE(fps30->IsOn());
  EXPECT_FALSE(fps60->IsOn());
  EXPECT_EQ(seen60, std::vector<bool>{false});
  EXPECT_EQ(seen30, std::vector<bool>{true});
  EXPECT_EQ(group->ActiveToggle(), fps30);
}

TEST_F(Toggles, GroupWorksWhileItsTogglesAreHidden) {
  // The toggles are children of the canvas, so this makes both inactive; the group must still
  // switch them.
  canvas->SetActive(false);  // a closed settings popup
  fps30->SetIsOn(true);
  EXPECT_FALSE(fps60->IsOn());
}

// Notification is suppressed for the whole exchange: fps60 goes off as a result of the silent
// change, and its listener is not told either.
TEST_F(Toggles, SettingTheSameValueOrWithoutNotifyRaisesNothing) {
  fps60->SetIsOn(true);
  fps30->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(fps60->IsOn()) << "the group still holds one on";
  EXPECT_TRUE(seen60.empty());
  EXPECT_TRUE(seen30.empty());
}

TEST_F(Toggles, ClickingTheOnToggleKeepsItOnUnlessTheGroupAllowsSwitchOff) {
  // The click counts as handled and returns true even though the group keeps the toggle on and no
  // event is raised.
  EXPECT_TRUE(Pointer().Click(fps60->GetGameObject()));
  EXPECT_TRUE(fps60->IsOn());
  EXPECT_TRUE(seen60.empty());
  group->SetAllowSwitchOff(true);
  EXPECT_TRUE(Pointer().Click(fps60->GetGameObject()));
  EXPECT_FALSE(fps60->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

// The point is the centre of fps30, which spans x 175 to 225, clear of fps60 at 75 to 125.
TEST_F(Toggles, ClickOnTheOtherToggleSwitchesThroughTheGroup) {
  EXPECT_TRUE(Pointer().Press(ScreenPoint({200.f, 100.f})));
  EXPECT_TRUE(fps30->IsOn());
  EXPECT_EQ(seen60, std::vector<bool>{false});
}

TEST_F(Toggles, ADestroyedToggleLeavesTheGroup) {
  scene->Destroy(fps30->GetGameObject());
  // The frame lets the destruction take effect before the group is examined.
  Frames(1);
  ASSERT_EQ(group->Toggles().size(), 1u);
  EXPECT_EQ(group->Toggles()[0], fps60);
}

TEST(Toggle, WithoutGroupAClickFlips) {
  Toggle t;
  std::vector<bool> seen;
  t.OnValueChanged.Add([&](bool v) { seen.push_back(v); });
  t.Press();
  t.Press();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The default range ends at 1, so 1.5 is stored and reported as 1. NaN is ignored: the value stays
// and nothing is reported.
TEST(Slider, ClampsToItsRangeAndReportsChanges) {
  engine::Slider s;
  std::vector<float> seen;
  s.OnValueChanged.Add([&](float v) { seen.push_back(v); });
  s.SetValue(1.5f);
  s.SetValue(1.f);  // unchanged after the clamp: no report
  s.SetValue(std::nanf(""));
  EXPECT_EQ(s.Value(), 1.f);
  // The bounds become 2 and 10. The value 1 lies below them and moves up to 2, which counts as a
  // change and is reported.
  s.SetRange(10.f, 2.f);  // put in order; the value moves into it
  EXPECT_EQ(s.MinValue(), 2.f);
  EXPECT_EQ(s.MaxValue(), 10.f);
  EXPECT_EQ(s.Value(), 2.f);
  // Its place in the range is (6 - 2) / (10 - 2) = 0.5.
  s.SetValue(6.f);
  EXPECT_EQ(s.NormalizedValue(), 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{1.f, 2.f, 6.f}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  engine::Image i;
  i.SetFillMethod(engine::Image::FillMethod::Radial360);
  i.SetFillAmount(0.25f);
  EXPECT_EQ(i.FillAmount(), 0.25f);
  i.SetFillAmount(-1.f);
  EXPECT_EQ(i.FillAmount(), 0.f);
  i.SetFillAmount(3.f);
  EXPECT_EQ(i.FillAmount(), 1.f);
}

}  // namespace
