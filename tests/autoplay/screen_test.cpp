/*
 * Builds small canvases and checks what the autoplay reader reports from them, and that its taps
 * and scrolls act on the same scene. Screen::Read takes the widgets a finger could reach, leaving
 * out hidden, covered, off-screen and scrolled-out ones. Tap and ScrollLists then work on the live
 * scene, so a new Read is needed to see their effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "../engine/ui/ui_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Records the name of each button whose click handler runs, in order, so a test can tell a tap
// that landed from one that was refused.
struct ScreenReading : UiWorld {
  std::vector<std::string> clicks;

  engine::Button& MakeButton(const std::string& name, Vec2 center, const std::string& label = "",
                             GameObject* parent = nullptr) {
    GameObject& o = Element(name, center, {200.f, 100.f}, parent);
    auto& b = o.AddComponent<engine::Button>();
    // The name is captured by copy, because the click comes long after the parameter is gone.
    b.OnClick.Add([this, name] { clicks.push_back(name); });
    if (!label.empty()) Element("Label", {100.f, 50.f}, {200.f, 100.f}, &o).AddComponent<engine::Text>().SetText(label);
    return b;
  }
};

TEST_F(ScreenReading, SeesReachableWidgetsWithTheirTextsAndTapsThemLikeAFinger) {
  GameObject& panel = Element("ShopPanel", {540.f, 960.f}, {1080.f, 1920.f});
  MakeButton("BuyButton", {300.f, 300.f}, "10", &panel).SetInteractable(false);
  MakeButton("StartButton", {540.f, 500.f}, "Start", &panel);
  MakeButton("Hidden", {540.f, 700.f}).GetGameObject().SetActive(false);
  MakeButton("Covered", {540.f, 900.f});
  Element("Cover", {540.f, 900.f}, {400.f, 300.f}).AddComponent<engine::Image>();  // catches presses, drawn later
  // Its centre is at -400 and it is 200 wide, so it spans -500 to -300, wholly left of the screen.
  MakeButton("OffScreen", {-400.f, 900.f});
  auto& toggle = Element("ShadowsToggle", {800.f, 1500.f}, {100.f, 100.f}).AddComponent<engine::Toggle>();
  toggle.SetIsOn(true);
  Element("CoinsValue", {540.f, 1800.f}, {300.f, 80.f}).AddComponent<engine::Text>().SetText("42");

  const autoplay::Screen screen = autoplay::Screen::Read(*scene);
  std::vector<std::string> names;
  for (const auto& w : screen.Widgets()) names.push_back(w.name);
  // CoinsValue is missing because plain text is not listed as a widget; LabelText still finds it
  // below.
  EXPECT_EQ(names, (std::vector<std::string>{"BuyButton", "StartButton", "ShadowsToggle"}));
  const autoplay::SeenWidget* buy = screen.Find("BuyButton");
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->interactable);
  EXPECT_EQ(buy->text, "10");
  EXPECT_EQ(buy->path, "Canvas/ShopPanel/BuyButton");
  EXPECT_EQ(screen.Within("ShopPanel").size(), 2u);
  EXPECT_TRUE(screen.Find("ShadowsToggle")->isToggle);
  EXPECT_TRUE(screen.Find("ShadowsToggle")->isOn);
  EXPECT_EQ(screen.LabelText("CoinsValue"), "42");
  // Two objects are called Label; the answer is the one made first, under BuyButton.
  EXPECT_EQ(screen.LabelText("Label"), "10");

  EXPECT_FALSE(autoplay::Tap(*scene, *buy));  // greyed out: refused as for a person
  EXPECT_TRUE(autoplay::Tap(*scene, *screen.Find("StartButton")));
  // The refused tap on BuyButton left no entry.
  EXPECT_EQ(clicks, std::vector<std::string>{"StartButton"});
}

TEST_F(ScreenReading, EntriesScrolledOutOfAListAreNotSeenUntilTheListScrolls) {
  // The view is 300 high and its content 1200, which is eight entries at a pitch of 150.
  GameObject& view = Element("List", {540.f, 960.f}, {600.f, 300.f});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  GameObject& content = Element("Content", {0.f, 0.f}, {600.f, 1200.f}, &view);
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  for (int i = 0; i < 8; ++i) {
    GameObject& entry = Element("Entry" + std::to_string(i), {300.f, 0.f}, {500.f, 140.f}, &content);
    auto* rect = entry.GetComponent<engine::RectTransform>();
    // Anchored to the content's top left corner, so the offsets below count down from the top.
    rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    // Entry i has its centre 75 + 150i below the top. Entry1 spans 155 to 295 and fits in the
    // view's 300, while Entry2 starts at 305 and is out of it.
    rect->SetAnchoredPosition({300.f, -75.f - 150.f * static_cast<float>(i)});
    entry.AddComponent<engine::Button>();
  }
  Frames(1);
  auto seen = [&] {
    std::vector<std::string> names;
    const autoplay::Screen screen = autoplay::Screen::Read(*scene);
    for (const auto& w : screen.Widgets()) names.push_back(w.name);
    return names;
  };
  EXPECT_EQ(seen(), (std::vector<std::string>{"Entry0", "Entry1"}));
  // 900 is the content's 1200 less the view's 300, the full way to the end.
  EXPECT_TRUE(autoplay::ScrollLists(*scene, 900.f));
  Frames(1);
  const auto after = seen();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), "Entry7");
}

}  // namespace
