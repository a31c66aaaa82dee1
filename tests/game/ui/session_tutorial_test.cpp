/*
 * Checks when the guide shows and hides its finger, in a one-scene world whose player record the
 * test owns. TutorialWorld registers the scene, loads it and steps one frame; a test then changes
 * the ingots in the record, steps further and presses the shop tab through the pointer. The number
 * of handlers on the button tells whether the guide is listening at that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/ui/session_tutorial.h"
#include "tests/shipped_kinds.h"

namespace {

constexpr float kTutorialFrame = 1.f / 60.f;

struct RecordBinding : engine::Component {
  SaveSystem::PlayerData* data = nullptr;
  // Dereferences the pointer, so it has to be set before the bindings are installed; the scene
  // lambda sets it as soon as the component is added.
  void InstallBindings(engine::Container& c) { c.Bind(*data); }
};

// The finger, the shop button (which opens the shop on its own) and the guide.
struct TutorialWorld {
  explicit TutorialWorld(bool firstTime, float ingots = 0.f) {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    data.isFirstTime = firstTime;
    data.SetIngots(ingots);
    world.Scenes().Register(1, "Game", [this](engine::Scene& s) {
      s.CreateObject("root").AddComponent<RecordBinding>().data = &data;
      finger = &s.CreateObject("StoreFinger");
      finger->SetActive(false);
      shop = &s.CreateObject("ShopTab").AddComponent<engine::Button>();
      // This counter is the one handler the test adds itself, so a count of 1 later means the
      // guide has none on the button.
      shop->OnClick.Add([this] { ++shopOpened; });
      s.CreateObject("tutorial").AddComponent<SessionTutorial>().Configure({finger, shop});
    });
    scene = &world.Scenes().LoadSceneNow(1);
    Step();
  }

  void Step(int frames = 1) { world.StepFrames(frames, kTutorialFrame); }
  void PressShop() { ASSERT_TRUE(scene->Get<engine::UiPointer>().ClickByName("ShopTab")); }
  bool FingerShown() const { return finger->ActiveSelf(); }

  engine::MemoryStore store;  // where the record saves

  // Declared after the store because its initializer uses it, and members are built in declaration
  // order.
  SaveSystem::PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  engine::GameObject* finger = nullptr;
  engine::Button* shop = nullptr;
  int shopOpened = 0;
};

TEST(SessionTutorial, AFirstTimePlayerHolding10IngotsIsShownTheFingerUntilTheShopIsPressed) {
  // 9.5 lies just under the threshold and exactly 10 reaches it, so the pair pins the comparison
  // as inclusive.
  TutorialWorld w(true, 9.5f);
  w.Step(10);
  EXPECT_FALSE(w.FingerShown());
  w.data.SetIngots(10.f);
  w.Step();
  EXPECT_TRUE(w.FingerShown());
  w.data.SetIngots(0.f);
  w.Step(10);
  EXPECT_TRUE(w.FingerShown()) << "spending does not hide it";
  w.PressShop();
  EXPECT_FALSE(w.FingerShown());
  EXPECT_EQ(w.shopOpened, 1) << "the press still opens the shop";
  EXPECT_EQ(w.shop->OnClick.Count(), 1u) << "the guide's handler is gone";
  w.data.SetIngots(20.f);
  w.Step(10);
  EXPECT_FALSE(w.FingerShown()) << "shown once per play";
  EXPECT_TRUE(w.data.isFirstTime) << "the guide leaves the flag alone";
}

TEST(SessionTutorial, APressBeforeTheFingerShowsHasNoGuideEffect) {
  TutorialWorld w(true);
  w.PressShop();
  EXPECT_EQ(w.shop->OnClick.Count(), 1u);
  w.data.SetIngots(12.f);
  w.Step();
  EXPECT_TRUE(w.FingerShown());
  w.PressShop();
  EXPECT_FALSE(w.FingerShown());
  EXPECT_EQ(w.shopOpened, 2);
}

TEST(SessionTutorial, APlayerPastTheFirstTimeNeverSeesTheFinger) {
  TutorialWorld w(false, 50.f);
  w.Step(10);
  EXPECT_FALSE(w.FingerShown());
  EXPECT_EQ(w.shop->OnClick.Count(), 1u);
}

}  // namespace
