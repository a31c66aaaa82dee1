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

struct Presses : UiWorld {
  std::vector<std::string> clicks;

  Button& MakeButton(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    auto& b = Element(name, center, size, parent).AddComponent<Button>();
    b.OnClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
};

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
  first.GetTransform().SetAsLastSibling();
  Pointer().Press(ScreenPoint({500.f, 500.f}));

  GameObject& popup = scene->CreateObject("Popup");
  popup.AddComponent<engine::RectTransform>();
  popup.AddComponent<engine::Canvas>().SetSortOrder(1);
  MakeButton("popup", {500.f, 500.f}, {50.f, 50.f}, &popup);
  canvas->GetComponent<engine::Canvas>()->SetSortOrder(2);  // main canvas now drawn last
  Pointer().Press(ScreenPoint({500.f, 500.f}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "first"}));
}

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
  banner.GetTransform().SetAsLastSibling();  // drawn over the button

  EXPECT_EQ(Pointer().TopmostAt(ScreenPoint({400.f, 500.f})), &icon);
  EXPECT_TRUE(Pointer().Press(ScreenPoint({400.f, 500.f})));
  EXPECT_TRUE(Pointer().Press(ScreenPoint({550.f, 500.f})));
  EXPECT_FALSE(Pointer().Press(ScreenPoint({500.f, 800.f})));
  EXPECT_EQ(clicks, (std::vector<std::string>{"buy", "buy"}));
}

TEST_F(Presses, PressOnASliderOrScrollbarSetsTheValueThere) {
  auto& slider = Element("slider", {500.f, 500.f}, {400.f, 40.f}).AddComponent<engine::Slider>();
  slider.SetRange(0.f, 10.f);
  auto& bar = Element("bar", {1000.f, 1000.f}, {40.f, 800.f}).AddComponent<engine::Scrollbar>();
  EXPECT_TRUE(Pointer().Press(ScreenPoint({400.f, 500.f})));
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  EXPECT_TRUE(Pointer().Press(ScreenPoint({1000.f, 1200.f})));
  EXPECT_FLOAT_EQ(bar.Value(), 0.75f) << "a vertical bar counts from the bottom";
  slider.SetInteractable(false);
  EXPECT_FALSE(Pointer().Press(ScreenPoint({600.f, 500.f})));
  EXPECT_FALSE(Pointer().Click(slider.GetGameObject())) << "a click has no position to set";
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
}

TEST_F(Presses, ScreenPointsScaleWithTheWindow) {
  MakeButton("corner", {100.f, 1820.f}, {200.f, 200.f});  // upper-left corner of the canvas
  Pointer().SetScreenSize({540.f, 960.f});
  EXPECT_TRUE(Pointer().Press({10.f, 10.f}));
  EXPECT_FALSE(Pointer().Press({110.f, 10.f}));
  EXPECT_EQ(clicks, std::vector<std::string>{"corner"});
}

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

TEST_F(Scrolling, ScrollbarValueSlidesTheContent) {
  bar->SetValue(1.f);
  Frames(1);
  EXPECT_EQ(content->AnchoredPosition().y, 0.f) << "value 1 shows the top";
  EXPECT_FLOAT_EQ(bar->Size(), 0.4f);
  bar->SetValue(0.f);
  Frames(1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.f);
  const engine::Rect viewportRect = view->GetComponent<engine::RectTransform>()->CanvasRect({1080, 1920});
  const engine::Rect contentRect = content->CanvasRect({1080, 1920});
  EXPECT_FLOAT_EQ(contentRect.y, viewportRect.y) << "the bottom of the content in view";
}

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
