/*
 * Drives the autoplay shopper and player against a small UI built from engine widgets, with no
 * game behind it. The fixture builds buttons that log their clicks and a scrolling shop list whose
 * labels hold the prices and the money. A shopping round runs one frame, reads the screen afresh
 * and gives the shopper one step, until the shopper says it is done. The tests then compare what
 * the shopper reported as bought with what was really clicked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/autoplay_player.h"
#include "autoplay/shopper.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "../engine/ui/ui_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Slides its object to the right until a frame count, as a panel slides in.
struct Slide : engine::Component {
  // Drops below zero on the first update that no longer moves the object, so a negative value
  // means it has stood still for at least one frame.
  int framesLeft = 0;
  void Update() override {
    if (framesLeft-- <= 0) return;
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{40.f, 0.f});
  }
};

struct FaithfulPlayer : UiWorld {
  std::vector<std::string> clicks;

  engine::Button& MakeButton(const std::string& name, Vec2 center, GameObject* parent = nullptr, Vec2 size = {200.f, 100.f}) {
    GameObject& o = Element(name, center, size, parent);
    auto& b = o.AddComponent<engine::Button>();
    b.OnClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }

  engine::Text& MakeLabel(GameObject& parent, const std::string& text) {
    // Centred at 100, 50 with a size of 200 by 100, the label covers exactly a button of the
    // default size.
    engine::Text& t = Element("Label", {100.f, 50.f}, {200.f, 100.f}, &parent).AddComponent<engine::Text>();
    t.SetText(text);
    return t;
  }

  // A shop list of `count` entries "Buy N" priced "10", taller than its view, with a scrollbar;
  // buying an entry prices it at 20 and takes 10 from the wallet label.
  engine::Text* wallet = nullptr;
  void MakeList(int count, float money) {
    wallet = &Element("Wallet", {540.f, 1800.f}, {300.f, 80.f}).AddComponent<engine::Text>();
    wallet->SetText(std::to_string(static_cast<int>(money)));
    GameObject& tab = Element("ShopTab", {500.f, 960.f}, {600.f, 300.f});
    GameObject& view = Element("List", {300.f, 150.f}, {600.f, 300.f}, &tab);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = Element("Content", {0.f, 0.f}, {600.f, 150.f * static_cast<float>(count)}, &view);
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    for (int i = 0; i < count; ++i) {
      const std::string name = "Buy " + std::to_string(i);
      engine::Button& b = MakeButton(name, {0.f, 0.f}, &content);
      auto* rect = b.GetGameObject().GetComponent<engine::RectTransform>();
      // Anchored to the content's top left corner, entry i sits 75 + 150 * i below the top: Buy 6
      // is at 975, while the view is only 300 high and holds two entries.
      rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
      rect->SetAnchoredPosition({300.f, -75.f - 150.f * static_cast<float>(i)});
      engine::Text& price = MakeLabel(b.GetGameObject(), "10");
      // Every entry still logs its click through the listener from MakeButton; only the even ones
      // also change the price and the wallet. At 99 a bought entry costs more than these tests
      // ever hold, so it is not picked twice.
      if (i % 2 == 0)  // the odd ones take the tap and do nothing
        b.OnClick.Add([this, &price] {
          price.SetText("99");
          wallet->SetText(std::to_string(std::stoi(wallet->GetText()) - 10));
        });
    }
    auto& bar = Element("Scrollbar", {830.f, 960.f}, {30.f, 300.f}).AddComponent<engine::Scrollbar>();
    bar.SetValueWithoutNotify(1.f);
    scroll.SetVerticalScrollbar(&bar);
    // The first test reads the screen straight after this call, without running a frame of its
    // own.
    Frames(1);
  }

  // A shopping round over that list that wants the entries in `ranking`, one look a frame.
  std::vector<std::string> bought, notes;
  std::vector<std::string> Shop(const std::vector<std::string>& ranking) {
    autoplay::Shopper::Hooks h;
    h.goTo = [](engine::Scene&, const autoplay::Screen&, const autoplay::Place&) { return true; };
    h.read = [](const autoplay::Screen& s, const autoplay::Place& place) {
      std::vector<autoplay::Offer> offers;
      for (const autoplay::SeenWidget* w : s.Within("/List/"))
        if (w->name.rfind("Buy ", 0) == 0) offers.push_back({w->name, w->name, autoplay::NumberIn(w->text), w->interactable, place});
      return offers;
    };
    h.scrollbar = [](const autoplay::Screen& s, const autoplay::Place&) { return s.Find("Scrollbar"); };
    h.money = [](const autoplay::Screen& s) { return autoplay::NumberIn(s.LabelText("Wallet")); };
    // The ranking is the outer loop, so the wanted order beats the order on the screen. Null means
    // that nothing wanted is affordable.
    h.pick = [ranking](const std::vector<const autoplay::Offer*>& offers, float money) -> const autoplay::Offer* {
      for (const std::string& wanted : ranking)
        for (const autoplay::Offer* o : offers)
          if (o->item == wanted && o->price <= money) return o;
      return nullptr;
    };
    h.tap = [](engine::Scene& s, const autoplay::SeenWidget& w, const std::string&) { return autoplay::Tap(s, w); };
    h.bought = [this](const std::string& item) { bought.push_back(item); };
    h.note = [this](const std::string& what) { notes.push_back(what); };
    autoplay::Shopper shopper(h, {{0, 0, 1.f}});
    // The cap turns a round that never finishes into a test failure instead of a hang.
    for (int look = 0; look < 200; ++look) {
      Frames(1);
      if (!shopper.Step(*scene, autoplay::Screen::Read(*scene))) return bought;
    }
    ADD_FAILURE() << "the round never ended";
    return bought;
  }
};

TEST_F(FaithfulPlayer, ScrollsAListToReachAWantedEntryBelowItsView) {
  MakeList(8, 10.f);
  ASSERT_EQ(autoplay::Screen::Read(*scene).Find("Buy 6"), nullptr) << "the entry starts out of view";
  EXPECT_EQ(Shop({"Buy 6", "Buy 0"}), std::vector<std::string>{"Buy 6"});
  EXPECT_EQ(clicks, std::vector<std::string>{"Buy 6"});
}

TEST_F(FaithfulPlayer, CountsATapBoughtOnlyWhenTheScreenChanged) {
  MakeList(4, 30.f);
  // Buy 1 and Buy 3 take the tap and change nothing: refused, and the round goes on to the next.
  EXPECT_EQ(Shop({"Buy 1", "Buy 3", "Buy 2", "Buy 0"}), (std::vector<std::string>{"Buy 2", "Buy 0"}));
  // Refusals last only until the next purchase: after Buy 2 (30 to 20) and again after Buy 0 (20
  // to 10) the shopper retries Buy 1 and Buy 3, which still cost 10. Then only entries at 99 are
  // left and the round ends.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Buy 1", "Buy 3", "Buy 2", "Buy 1", "Buy 3", "Buy 0", "Buy 1", "Buy 3"}));
  ASSERT_GE(notes.size(), 2u);
  EXPECT_EQ(notes[0], "refused Buy 1: nothing changed");
  EXPECT_EQ(wallet->GetText(), "10");
}

TEST_F(FaithfulPlayer, WaitsForASlidingButtonToStopBeforeTappingIt) {
  engine::Button& start = MakeButton("StartButton", {100.f, 900.f});
  Slide& slide = start.GetGameObject().AddComponent<Slide>();
  slide.framesLeft = 12;
  autoplay::Plan plan;
  plan.thinkFrames = 1;
  plan.names.startButton = "StartButton";
  plan.names.storeTab = "StoreTab";  // none here: the player only starts a play
  autoplay::AutoplayPlayer player(plan);
  // Starts positive, so the last check also fails if the player never reports an action.
  int slideStepsLeftAtTap = 99;
  player.OnAction = [&](const std::string&) { slideStepsLeftAtTap = slide.framesLeft; };
  // The slide takes 12 frames and the counter turns negative on the 13th, which leaves a few
  // frames for the player to notice and tap.
  for (int frame = 1; frame <= 20 && clicks.empty(); ++frame) {
    Frames(1);
    player.AfterFrame(*scene);
  }
  ASSERT_EQ(clicks, std::vector<std::string>{"StartButton"});
  EXPECT_LT(slideStepsLeftAtTap, 0) << "it pressed while the button still slid";
}

}  // namespace
