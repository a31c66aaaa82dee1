/*
 * Runs pointer input through a real scene and checks which widget receives it and what that does.
 * UiWorld supplies a 1080x1920 canvas, and the fixtures add buttons that append their names to a
 * shared list, so a test reads both who was pressed and in what order. Whole gestures go through
 * Press, Click, Drag or Scroll, while touch tests split them into Down, Move and Up or Cancel.
 * Positions are written in canvas units with y up and turned by ScreenPoint into pixels with y
 * down. Layout, gliding and scrollbar-to-content updates are given frames to run before they are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_world.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Vec2;

// Records button clicks in the order they happen. A press that reaches nothing leaves the list as
// it was, so comparing the whole list also catches unwanted extra clicks.
struct Presses : UiWorld {
  std::vector<std::string> clicks;

  // With a parent, the centre is measured from the parent's lower-left corner, otherwise from the
  // canvas's. Later siblings are drawn over earlier ones, so the order of these calls decides what
  // lies on top.
  Button& MakeButton(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    auto& b = Element(name, center, size, parent).AddComponent<Button>();
    // The name is captured by value because the handler runs long after the caller's string, often
    // a temporary, is gone.
    b.OnClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
};

// The larger button spans 300 to 700 on both axes and the smaller 400 to 600. The point 350,350 is
// therefore inside the larger one alone, and 900,900 is outside both.
TEST_F(Presses, PressGoesToTheTopmostWidget) {
  MakeButton("under", {500.f, 500.f}, {400.f, 400.f});
  MakeButton("over", {500.f, 500.f}, {200.f, 200.f});
  EXPECT_TRUE(Pointer().Press(ScreenPoint({500.f, 500.f})));
  EXPECT_TRUE(Pointer().Press(ScreenPoint({350.f, 350.f})));  // only the larger one there
  EXPECT_FALSE(Pointer().Press(ScreenPoint({900.f, 900.f})));
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(Presses, SiblingOrderAndCanvasSortOrderDecideWhatIsOnTop) {
  Button& first = MakeButton("first", {500.f, 500.f}, {200.f, 200.f});
  MakeButton("second", {500.f, 500.f}, {200.f, 200.f});
  // Both buttons have the same rectangle, so moving the first to the end of the sibling list is
  // what puts it on top of the second.
  first.GetTransform().SetAsLastSibling();
  Pointer().Press(ScreenPoint({500.f, 500.f}));

  // The popup is a root object with a canvas of its own, so its order against the main canvas
  // comes from the sort order and not from sibling position.
  GameObject& popup = scene->CreateObject("Popup");
  popup.AddComponent<engine::RectTransform>();
  popup.AddComponent<engine::Canvas>().SetSortOrder(1);
  MakeButton("popup", {500.f, 500.f}, {50.f, 50.f}, &popup);
  // With 2 against 1 the main canvas wins, and the press reaches "first" again although the
  // popup's button lies at the same point.
  canvas->GetComponent<engine::Canvas>()->SetSortOrder(2);  // main canvas now drawn last
  Pointer().Press(ScreenPoint({500.f, 500.f}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "first"}));
}

// Covers both ways of being inactive: "hidden" is switched off itself, while "inClosedPanel" stays
// switched on under a parent that is off. A press by position passes through to the button below,
// but a click aimed straight at an inactive widget returns false.
TEST_F(Presses, InactiveWidgetsAreSkippedAndRefused) {
  MakeButton("under", {500.f, 500.f}, {400.f, 400.f});
  Button& hidden = MakeButton("hidden", {500.f, 500.f}, {200.f, 200.f});
  hidden.GetGameObject().SetActive(false);
  GameObject& panel = Element("panel", {100.f, 100.f}, {10.f, 10.f});
  Button& inClosedPanel = MakeButton("inClosedPanel", {0.f, 0.f}, {10.f, 10.f}, &panel);
  panel.SetActive(false);

  EXPECT_TRUE(Pointer().Press(ScreenPoint({500.f, 500.f})));
  EXPECT_FALSE(Pointer().Click(hidden.GetGameObject()));
  EXPECT_FALSE(Pointer().Click(inClosedPanel.GetGameObject()));
  EXPECT_FALSE(Pointer().ClickByName("hidden"));
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

// Separates two states. A non-interactable button still catches the press and returns false, so
// the button beneath gets nothing; a disabled component does not catch it, and the press falls
// through.
TEST_F(Presses, NonInteractableWidgetRefusesAndBlocksWhatIsBeneath) {
  MakeButton("under", {500.f, 500.f}, {400.f, 400.f});
  Button& locked = MakeButton("locked", {500.f, 500.f}, {200.f, 200.f});
  locked.SetInteractable(false);
  EXPECT_FALSE(Pointer().Press(ScreenPoint({500.f, 500.f})));
  EXPECT_FALSE(Pointer().Click(locked.GetGameObject()));
  EXPECT_FALSE(Pointer().ClickByName("locked"));
  locked.SetEnabled(false);  // a disabled widget no longer catches presses
  EXPECT_TRUE(Pointer().Press(ScreenPoint({500.f, 500.f})));
  locked.SetEnabled(true);
  locked.SetInteractable(true);
  EXPECT_TRUE(Pointer().ClickByName("locked"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"under", "locked"}));
}

// Images and texts can be hit without being widgets, so a press on one goes to the button among
// its ancestors. The button's lower-left corner is at 350,450, which puts the icon's centre at
// 400,500 and the label's at 550,500.
TEST_F(Presses, PressOnAnIconOrLabelReachesItsButton) {
  Button& buy = MakeButton("buy", {500.f, 500.f}, {300.f, 100.f});
  GameObject& icon = Element("icon", {50.f, 50.f}, {80.f, 80.f}, &buy.GetGameObject());
  icon.AddComponent<engine::Image>();
  GameObject& label = Element("label", {200.f, 50.f}, {100.f, 50.f}, &buy.GetGameObject());
  label.AddComponent<engine::Text>().SetText("Buy");
  GameObject& banner = Element("banner", {500.f, 800.f}, {300.f, 100.f});
  banner.AddComponent<engine::Image>();  // catches presses, belongs to no widget
  GameObject& bannerButton = MakeButton("covered", {0.f, 0.f}, {0.f, 0.f}).GetGameObject();
  auto& bt = *bannerButton.GetComponent<engine::RectTransform>();
  bt.SetAnchoredPosition({500.f, 800.f});
  bt.SetSizeDelta({100.f, 100.f});
  // The button was created after the banner and would be on top without this. The banner has no
  // button above it in the hierarchy, so it swallows the press and the result is false.
  banner.GetTransform().SetAsLastSibling();  // drawn over the button

  // TopmostAt reports the object that was hit, the icon, and not the button that the press ends up
  // at.
  EXPECT_EQ(Pointer().TopmostAt(ScreenPoint({400.f, 500.f})), &icon);
  EXPECT_TRUE(Pointer().Press(ScreenPoint({400.f, 500.f})));
  EXPECT_TRUE(Pointer().Press(ScreenPoint({550.f, 500.f})));
  EXPECT_FALSE(Pointer().Press(ScreenPoint({500.f, 800.f})));
  EXPECT_EQ(clicks, (std::vector<std::string>{"buy", "buy"}));
}

// The value comes from where the press falls along the track. The slider spans x 300 to 700, so
// 400 is a quarter of the way and gives 2.5 in a range of 0 to 10. The bar spans y 600 to 1400, so
// 1200 gives 600 / 800 = 0.75.
TEST_F(Presses, PressOnASliderOrScrollbarSetsTheValueThere) {
  auto& slider = Element("slider", {500.f, 500.f}, {400.f, 40.f}).AddComponent<engine::Slider>();
  slider.SetRange(0.f, 10.f);
  auto& bar = Element("bar", {1000.f, 1000.f}, {40.f, 800.f}).AddComponent<engine::Scrollbar>();
  EXPECT_TRUE(Pointer().Press(ScreenPoint({400.f, 500.f})));
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  EXPECT_TRUE(Pointer().Press(ScreenPoint({1000.f, 1200.f})));
  EXPECT_FLOAT_EQ(bar.Value(), 0.75f) << "a vertical bar counts from the bottom";
  slider.SetInteractable(false);
  // This point would set 7.5 if the slider were interactable; the value must still be 2.5 at the
  // end.
  EXPECT_FALSE(Pointer().Press(ScreenPoint({600.f, 500.f})));
  EXPECT_FALSE(Pointer().Click(slider.GetGameObject())) << "a click has no position to set";
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
}

// In a window of half the reference size, pixel 10,10 maps to canvas 20,1900, inside the button's
// x range of 0 to 200. Pixel 110 maps to 220, just outside, though it would pass as inside if
// pixels were taken for canvas units.
TEST_F(Presses, ScreenPointsScaleWithTheWindow) {
  MakeButton("corner", {100.f, 1820.f}, {200.f, 200.f});  // upper-left corner of the canvas
  Pointer().SetScreenSize({540.f, 960.f});
  EXPECT_TRUE(Pointer().Press({10.f, 10.f}));
  EXPECT_FALSE(Pointer().Press({110.f, 10.f}));
  EXPECT_EQ(clicks, std::vector<std::string>{"corner"});
}

// A 400-unit viewport over 1000 units of content, which leaves 600 units to scroll. Value 1 of the
// bar is the top of the content and value 0 the bottom.
struct Scrolling : UiWorld {
  engine::ScrollRect* view = nullptr;
  engine::Scrollbar* bar = nullptr;
  engine::RectTransform* content = nullptr;

  void SetUp() override {
    UiWorld::SetUp();
    GameObject& viewport = Element("viewport", {540.f, 960.f}, {800.f, 400.f});
    GameObject& list = Element("content", {0.f, 0.f}, {800.f, 1000.f}, &viewport);
    content = list.GetComponent<engine::RectTransform>();
    bar = &Element("scrollbar", {960.f, 960.f}, {40.f, 400.f}).AddComponent<engine::Scrollbar>();
    view = &viewport.AddComponent<engine::ScrollRect>();
    view->SetContent(content);
    view->SetVerticalScrollbar(bar);
  }
};

// The content's y is (1 - value) * 600, applied when a frame runs. The bar's size is the visible
// share, 400 / 1000 = 0.4.
TEST_F(Scrolling, ScrollbarValueSlidesTheContent) {
  bar->SetValue(1.f);
  Frames(1);
  EXPECT_EQ(content->AnchoredPosition().y, 0.f) << "value 1 shows the top";
  EXPECT_FLOAT_EQ(bar->Size(), 0.4f);
  bar->SetValue(0.f);
  Frames(1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.f);
  // The anchored position alone does not prove what is visible, so the two rectangles are also
  // compared on the canvas: at value 0 their lower edges must meet.
  const engine::Rect viewportRect = view->GetComponent<engine::RectTransform>()->CanvasRect({1080, 1920});
  const engine::Rect contentRect = content->CanvasRect({1080, 1920});
  EXPECT_FLOAT_EQ(contentRect.y, viewportRect.y) << "the bottom of the content in view";
}

// Scrolling by 150 moves the content 150 of its 600 hidden units, so the bar drops from 1 to 0.75.
// Both change within the call, without a frame. Away from the view the wheel is refused, and a
// huge step back is clamped at the top.
TEST_F(Scrolling, WheelOverTheViewMovesTheScrollbar) {
  bar->SetValue(1.f);
  EXPECT_TRUE(Pointer().Scroll(ScreenPoint({540.f, 960.f}), 150.f));
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150.f);
  EXPECT_FALSE(Pointer().Scroll(ScreenPoint({10.f, 10.f}), 150.f));
  EXPECT_TRUE(Pointer().Scroll(ScreenPoint({540.f, 960.f}), -10000.f));
  EXPECT_EQ(bar->Value(), 1.f);
}

}  // namespace

namespace {

// What a viewport clips away is not drawn, so it cannot be pressed either: a press there goes to
// what is drawn beneath.
TEST_F(Presses, APressOutsideAScrollViewSkipsItsClippedContent) {
  // Lies exactly where "clipped" ends up. The content's top is pinned to the viewport's top at
  // 1160, so its bottom is at 160 and a child at y 100 lands on 260, below the viewport's edge at
  // 760. The child at y 900 lands on 1060, in view.
  MakeButton("beneath", {540.f, 260.f}, {200.f, 100.f});
  GameObject& viewport = Element("viewport", {540.f, 960.f}, {800.f, 400.f});
  GameObject& list = Element("content", {400.f, 0.f}, {800.f, 1000.f}, &viewport);
  viewport.AddComponent<engine::ScrollRect>().SetContent(list.GetComponent<engine::RectTransform>());
  MakeButton("clipped", {400.f, 100.f}, {200.f, 100.f}, &list);
  MakeButton("shown", {400.f, 900.f}, {200.f, 100.f}, &list);
  Frames(1);
  EXPECT_TRUE(Pointer().Press(ScreenPoint({540.f, 260.f})));
  EXPECT_TRUE(Pointer().Press(ScreenPoint({540.f, 1060.f})));
  EXPECT_EQ(clicks, (std::vector<std::string>{"beneath", "shown"}));
}

}  // namespace

namespace {

// A list of buttons in a scroll view, as the shops have: 2000 units of content in a 400-unit
// viewport, its scrollbar beside it.
struct Touches : Presses {
  engine::ScrollRect* view = nullptr;
  engine::Scrollbar* bar = nullptr;
  engine::RectTransform* content = nullptr;

  void SetUp() override {
    Presses::SetUp();
    GameObject& viewport = Element("viewport", {540.f, 960.f}, {800.f, 400.f});
    GameObject& list = Element("content", {400.f, 0.f}, {800.f, 2000.f}, &viewport);
    content = list.GetComponent<engine::RectTransform>();
    bar = &Element("scrollbar", {960.f, 960.f}, {40.f, 400.f}).AddComponent<engine::Scrollbar>();
    bar->SetValue(1.f);
    view = &viewport.AddComponent<engine::ScrollRect>();
    view->SetContent(content);
    view->SetVerticalScrollbar(bar);
    // Rows 200 units apart from the content's top; the first two are in view.
    for (int row = 0; row < 10; ++row)
      MakeButton("row" + std::to_string(row), {400.f, 1900.f - 200.f * static_cast<float>(row)}, {600.f, 180.f},
                 &list);
    // A button below the viewport, used to start a swipe where there is no scroll view to move.
    MakeButton("outside", {540.f, 300.f}, {400.f, 200.f});
    Frames(1);
  }

  // How far the list has scrolled, in canvas units: 0 at the top, 1600 at the end.
  float Shown() const { return content->AnchoredPosition().y; }
};

// A tap needs both ends of the touch on the same widget and a path that stays within the slop. Row
// 0 spans x 240 to 840 and y 970 to 1150, so the listed offsets stay over it and only the distance
// decides: 6,-7 is about 9.2 pixels and taps, 11 does not.
TEST_F(Touches, ALiftWithinTheSlopOverTheSameWidgetTaps) {
  Pointer().SetSlop(10.f);
  const Vec2 row0 = ScreenPoint({540.f, 1060.f});
  struct Case {
    Vec2 wander;
    bool taps;
  };
  for (const Case& c : {Case{{0.f, 0.f}, true}, Case{{6.f, -7.f}, true}, Case{{0.f, 11.f}, false},
                        Case{{30.f, 0.f}, false}}) {
    // The cases share one list. None of them scrolls it, since they move sideways, stay within the
    // slop or drag down while already at the top, so row 0 stays under the start point.
    clicks.clear();
    Pointer().Down(row0);
    Pointer().Move(row0 + c.wander);
    EXPECT_EQ(Pointer().Up(row0 + c.wander), c.taps) << c.wander.x << "," << c.wander.y;
    EXPECT_EQ(clicks.size(), c.taps ? 1u : 0u);
  }
  clicks.clear();
  // The distance is judged over the whole touch and not just at the lift: 40 pixels out rules out
  // the tap even though the finger returns to its starting point.
  Pointer().Down(row0);
  Pointer().Move(row0 + Vec2{40.f, 0.f});
  EXPECT_FALSE(Pointer().Up(row0)) << "a finger that wandered off and came back drags, it does not tap";
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Touches, ALiftOverAnotherWidgetOrACancelPressesNothing) {
  // The slop is made larger than the 200 pixels between the rows, so the refusal can only come
  // from lifting over a different widget.
  Pointer().SetSlop(500.f);
  Pointer().Down(ScreenPoint({540.f, 1060.f}));
  EXPECT_FALSE(Pointer().Up(ScreenPoint({540.f, 860.f}))) << "landed on row0, lifted on row1";
  Pointer().Down(ScreenPoint({540.f, 1060.f}));
  Pointer().Cancel();
  EXPECT_FALSE(Pointer().Up(ScreenPoint({540.f, 1060.f})));
  EXPECT_TRUE(clicks.empty());
}

// Follows one list through several drags. Moving up the screen is negative y and scrolls towards
// the end. No frame is run here, so the offsets come directly from the pointer calls and no glide
// adds to them.
TEST_F(Touches, ADragScrollsTheListUnderTheFingerAndPressesNothing) {
  Pointer().SetScreenSize({540.f, 960.f});  // half size: a screen pixel is two canvas units
  const Vec2 landed = ScreenPoint({540.f, 1060.f}) * 0.5f;
  Pointer().Down(landed);
  Pointer().Move(landed + Vec2{0.f, -3.f});
  EXPECT_EQ(Shown(), 0.f) << "within the slop nothing moves yet";
  // 50 pixels are 100 canvas units. The offset counts from the landing point and does not subtract
  // the slop, and moving back to 40 pixels gives 80 instead of adding to it.
  Pointer().Move(landed + Vec2{0.f, -50.f});
  EXPECT_FLOAT_EQ(Shown(), 100.f) << "the content follows from where the finger landed";
  Pointer().Move(landed + Vec2{0.f, -40.f});
  EXPECT_FLOAT_EQ(Shown(), 80.f);
  EXPECT_FALSE(Pointer().Up(landed + Vec2{0.f, -40.f}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(bar->Value(), 1.f - 80.f / 1600.f) << "the scrollbar follows the content";

  // Dragging down past the top stops at the top.
  EXPECT_TRUE(Pointer().Drag(landed, landed + Vec2{0.f, 400.f}));
  // The drag asks for 800 units back from 80 and is clamped. It returned true because the list
  // moved; the same drag repeated has nothing left to move and returns false.
  EXPECT_EQ(Shown(), 0.f);
  EXPECT_FALSE(Pointer().Drag(landed, landed + Vec2{0.f, 400.f})) << "already at the top: nothing moved";
  // A swipe that starts on a widget outside any scroll view moves nothing and presses nothing.
  EXPECT_FALSE(Pointer().Drag(ScreenPoint({540.f, 300.f}) * 0.5f, ScreenPoint({540.f, 600.f}) * 0.5f));
  EXPECT_TRUE(clicks.empty());
  // The list scrolled, its third row is where the first was, and a tap there presses it.
  Pointer().Drag(landed, landed + Vec2{0.f, -200.f});
  // 200 pixels scroll 400 units, exactly two rows, which brings row 2 to the place where row 0
  // began.
  EXPECT_FLOAT_EQ(Shown(), 400.f);
  EXPECT_TRUE(Pointer().Press(landed));
  EXPECT_EQ(clicks, std::vector<std::string>{"row2"});
}

// A frame lasts 0.1 seconds, so 40 pixels a frame is 400 units a second. Frames must run between
// the moves, because velocity needs time to be measured against.
TEST_F(Touches, ALiftWhileMovingGlidesOnAndSlowsToAStop) {
  const Vec2 landed = ScreenPoint({540.f, 1060.f});
  Pointer().Down(landed);
  for (int i = 1; i <= 5; ++i) {
    Pointer().Move(landed + Vec2{0.f, -40.f * static_cast<float>(i)});
    Frames(1);
  }
  Pointer().Up(landed + Vec2{0.f, -200.f});
  ASSERT_NEAR(Shown(), 200.f, 0.01f);
  EXPECT_GT(view->Velocity(), 100.f) << "400 units a second at the lift";
  float before = Shown();
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_GT(Shown(), before) << "frame " << i;
    before = Shown();
  }
  // Ten seconds, enough for the glide to die out. The list stops below 600, far short of its end
  // at 1600, so it is the slowing and not the limit that stops it.
  Frames(100);
  EXPECT_EQ(view->Velocity(), 0.f);
  const float stopped = Shown();
  EXPECT_LT(stopped, 200.f + 400.f) << "it slows down: less than one more second at the lift's speed";
  Frames(5);
  EXPECT_EQ(Shown(), stopped);

  // A finger that stops before lifting lets the list stand; a new touch catches a gliding list.
  Pointer().Down(landed);
  for (int i = 1; i <= 3; ++i) {
    Pointer().Move(landed + Vec2{0.f, -40.f * static_cast<float>(i)});
    Frames(1);
  }
  // Holding still for a second before the lift brings the measured velocity to zero, so the
  // release starts no glide.
  Frames(10);
  Pointer().Up(landed + Vec2{0.f, -120.f});
  EXPECT_EQ(view->Velocity(), 0.f);
  Pointer().Down(landed);
  Pointer().Move(landed + Vec2{0.f, -40.f});
  Frames(1);
  Pointer().Up(landed + Vec2{0.f, -40.f});
  ASSERT_GT(view->Velocity(), 100.f);
  // Landing stops the glide at once, with no frame in between. Cancel then ends the touch so that
  // it is not left held.
  Pointer().Down(landed);
  EXPECT_EQ(view->Velocity(), 0.f);
  Pointer().Cancel();
}

// The finger covers 1500 of the 1600 units at 3000 units a second, so the glide would overshoot.
// It has to stop exactly at the limit, with the bar at 0 and no velocity left.
TEST_F(Touches, AGlideStopsAtTheEndOfTheList) {
  const Vec2 landed = ScreenPoint({540.f, 1060.f});
  Pointer().Down(landed);
  for (int i = 1; i <= 5; ++i) {
    Pointer().Move(landed + Vec2{0.f, -300.f * static_cast<float>(i)});
    Frames(1);
  }
  Pointer().Up(landed + Vec2{0.f, -1500.f});
  Frames(30);
  EXPECT_FLOAT_EQ(Shown(), 1600.f);
  EXPECT_EQ(bar->Value(), 0.f);
  EXPECT_EQ(view->Velocity(), 0.f);
}

// These widgets take the value on landing and keep following until the lift. The slider covers x
// 300 to 700, so 400 and 600 read as 2.5 and 7.5.
TEST_F(Touches, AHeldScrollbarOrSliderFollowsTheFinger) {
  auto& slider = Element("slider", {500.f, 1600.f}, {400.f, 40.f}).AddComponent<engine::Slider>();
  slider.SetRange(0.f, 10.f);
  Pointer().Down(ScreenPoint({400.f, 1600.f}));
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f) << "taken on landing";
  Pointer().Move(ScreenPoint({600.f, 1600.f}));
  EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
  // The slider ends at y 1620, so the lift happens above it. The touch still belongs to the widget
  // it landed on and succeeds.
  EXPECT_TRUE(Pointer().Up(ScreenPoint({600.f, 1640.f})));

  Pointer().Down(ScreenPoint({960.f, 1160.f}));
  Pointer().Move(ScreenPoint({960.f, 960.f}));
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  Pointer().Up(ScreenPoint({960.f, 960.f}));
  // The bar changes during the move, but the content takes up the new value in the next frame:
  // half of 1600 is 800.
  Frames(1);
  EXPECT_FLOAT_EQ(Shown(), 800.f) << "the content follows its scrollbar";
  EXPECT_TRUE(clicks.empty());
}

}  // namespace

namespace {

// Buttons drawn smaller than a fingertip, over a plate: a press just beside one reaches it once
// the platform sets a minimum target.
TEST_F(Presses, APressBesideASmallButtonReachesItWithinTheMinimumTarget) {
  GameObject& plate = Element("plate", {500.f, 500.f}, {600.f, 600.f});
  plate.AddComponent<engine::Image>().SetRaycastTarget(true);
  MakeButton("left", {440.f, 500.f}, {40.f, 40.f});
  MakeButton("right", {540.f, 500.f}, {40.f, 40.f});
  MakeButton("big", {500.f, 700.f}, {400.f, 100.f});
  // The point is 10 units above the button's upper edge at 520, so the press lands on the plate,
  // which belongs to no button.
  EXPECT_FALSE(Pointer().Press(ScreenPoint({440.f, 530.f}))) << "no minimum target by default";
  // Each small button now catches a 100-unit square about its centre: "left" covers x 390 to 490
  // and "right" 490 to 590, both y 450 to 550. So 485 goes to the left one, 495 to the right one,
  // and y 560 or x 650 to neither.
  Pointer().SetMinimumTarget(100.f);
  struct Case {
    Vec2 at;
    const char* reaches;
  };
  for (const Case& c : {Case{{440.f, 530.f}, "left"}, Case{{485.f, 470.f}, "left"}, Case{{495.f, 500.f}, "right"},
                        Case{{440.f, 560.f}, nullptr}, Case{{650.f, 500.f}, nullptr}}) {
    clicks.clear();
    EXPECT_EQ(Pointer().Press(ScreenPoint(c.at)), c.reaches != nullptr) << c.at.x << "," << c.at.y;
    // A null name stands for a press that reaches nothing, and it must be tested before a string
    // is built from it.
    EXPECT_EQ(clicks, c.reaches ? std::vector<std::string>{c.reaches} : std::vector<std::string>{});
  }
  const engine::Rect big = Pointer().HitRect(*scene->Find("big"));
  EXPECT_FLOAT_EQ(big.width, 400.f);
  EXPECT_FLOAT_EQ(big.height, 100.f) << "a target already large enough keeps its rectangle";
  EXPECT_FLOAT_EQ(Pointer().HitRect(*scene->Find("left")).height, 100.f);

  // A veil drawn over the buttons keeps the presses beside them off them too.
  GameObject& veil = Element("veil", {500.f, 500.f}, {1000.f, 1000.f});
  // The plate lies below the buttons and does not stop the enlarged targets, but the veil was
  // created last and lies above them. The same point that reached "left" now reaches nothing.
  veil.AddComponent<engine::Image>().SetRaycastTarget(true);
  clicks.clear();
  EXPECT_FALSE(Pointer().Press(ScreenPoint({440.f, 530.f})));
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
