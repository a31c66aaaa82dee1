// The settings popup and the first-time guide on bare widgets, over a record loaded from the
// store first, as in the main menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/display_settings.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/ui/main_menu_settings.h"
#include "game/ui/main_menu_tutorial.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;
// The key the record is saved under; StoredText reads it raw, without going through a PlayerData.
const std::string kKey = "globalUpgradesData";

// Binds the record and loads it, as the main menu's composition root does.
struct Bindings : engine::Component {
  PlayerData* data = nullptr;
  void InstallBindings(engine::Container& c) {
    c.Bind(*data);
    // Loading happens as part of the binding, so the record the components are given already holds
    // whatever Store wrote before Load.
    data->LoadGlobalData();
  }
};

// Use it in the order Store (if needed), Load, then clicks. Three kinds of record share one store:
// `data` is the live one the menu works on, Store writes through a temporary one, and Stored reads
// back through a new one to show what was really saved.
class MenuPartsWorld {
 public:
  // Leaves `data` untouched, so the live record learns of this only when Load runs. Fields that
  // `edit` does not change keep the defaults of a new record. An empty `edit` is allowed and
  // skipped, since calling an empty std::function throws.
  void Store(float money, const std::function<void(PlayerData&)>& edit = {}) {
    PlayerData saved(ShippedKinds(), store);
    saved.money = money;
    if (edit) edit(saved);
    saved.SaveGlobalData();
  }
  // Reads the store anew on each call, so a field changed in `data` but not saved does not show up
  // here.
  std::unique_ptr<PlayerData> Stored() {
    auto stored = std::make_unique<PlayerData>(ShippedKinds(), store);
    stored->LoadGlobalData();
    return stored;
  }
  std::string StoredText() { return store.GetString(kKey, "<none>"); }

  void Load() {
    world.Scenes().Register(0, "Menu", [this](engine::Scene& s) { Build(s); });
    scene = &world.Scenes().LoadSceneNow(0);
    // One frame runs here so that what the components do at their start is done before a test
    // looks or clicks.
    world.Step(1.f / 60.f);
  }
  // Needs Load first, as the scene pointer is null before it. The result tells whether the press
  // was taken.
  bool Click(engine::GameObject* o) { return scene->Get<engine::UiPointer>().Click(*o); }
  engine::DisplaySettings& Display() { return world.Get<engine::DisplaySettings>(); }

  // The record outlives the world: components read it while the scene unloads.
  engine::MemoryStore store;  // where the record saves
  PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  engine::Toggle* fps60 = nullptr;
  engine::Toggle* fps30 = nullptr;
  engine::Toggle* shadows = nullptr;
  engine::GameObject* openButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* popup = nullptr;
  engine::GameObject* navbar = nullptr;
  engine::GameObject* storeTab = nullptr;
  engine::GameObject* playTab = nullptr;
  engine::GameObject* startFinger = nullptr;
  engine::GameObject* storeFinger = nullptr;
  engine::GameObject* playTabFinger = nullptr;

 private:
  // Without a parent the object is a root of the scene. With one it hangs under the parent's
  // transform, so it is hidden along with it.
  engine::GameObject& Object(const char* name, engine::GameObject* parent = nullptr, bool active = true) {
    engine::GameObject& o = scene->CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.SetActive(active);
    return o;
  }

  void BuildSettings(engine::Scene& s) {
    // The toggles and the close button are children of this hidden popup, so a test has to press
    // the open button before it can click any of them.
    popup = &Object("Popup", nullptr, false);
    auto& group = popup->AddComponent<engine::ToggleGroup>();
    fps60 = &Object("Fps60", popup).AddComponent<engine::Toggle>();
    fps30 = &Object("Fps30", popup).AddComponent<engine::Toggle>();
    // The shared group makes the two rates exclusive. The shadows toggle stays out of it, so it
    // can be switched on and off by itself.
    fps60->SetGroup(&group);
    fps30->SetGroup(&group);
    shadows = &Object("Shadows", popup).AddComponent<engine::Toggle>();
    closeButton = &Object("Close", popup);
    openButton = &Object("Open");
    // Filled by position: swapping two pointers of the same type, such as the two rates, would
    // still compile and wire the wrong widget.
    MainMenuSettings::Widgets w{fps60, fps30, shadows, &openButton->AddComponent<engine::Button>(),
                                &closeButton->AddComponent<engine::Button>(), popup};
    s.CreateObject("Settings").AddComponent<MainMenuSettings>().Configure(w);
  }

  void BuildGuide(engine::Scene& s) {
    // The navbar starts shown and the three fingers below start hidden, so a hidden navbar or a
    // visible finger in a test is the guide's doing. Both tabs are children of the navbar and go
    // out of sight with it.
    navbar = &Object("Navbar");
    storeTab = &Object("StoreTab", navbar);
    playTab = &Object("PlayTab", navbar);
    startFinger = &Object("StartFinger", nullptr, false);
    storeFinger = &Object("StoreFinger", nullptr, false);
    playTabFinger = &Object("PlayTabFinger", nullptr, false);
    MainMenuTutorial::Widgets w{navbar, startFinger, storeFinger, &storeTab->AddComponent<engine::Button>(),
                                playTabFinger, &playTab->AddComponent<engine::Button>()};
    s.CreateObject("Guide").AddComponent<MainMenuTutorial>().Configure(w);
  }

  void Build(engine::Scene& s) {
    // Object creates through this pointer, but Load assigns it only once LoadSceneNow has
    // returned, which is after this method. Without this line the first Object call would go
    // through null.
    scene = &s;
    auto& bindings = s.CreateObject("root").AddComponent<Bindings>();
    bindings.data = &data;
    BuildSettings(s);
    BuildGuide(s);
  }
};

TEST(MainMenuSettings, AFreshInstallRunsAtSixtyWithoutShadowsAndSavesNothing) {
  MenuPartsWorld w;
  // The display starts with values other than the expected ones, so 60 and 0 below can only come
  // from the menu applying the record.
  w.Display().SetTargetFrameRate(30);
  w.Display().SetQualityLevel(1);
  w.Load();
  EXPECT_EQ(w.Display().TargetFrameRate(), 60);
  EXPECT_EQ(w.Display().QualityLevel(), 0);
  EXPECT_TRUE(w.fps60->IsOn());
  EXPECT_FALSE(w.fps30->IsOn());
  EXPECT_FALSE(w.shadows->IsOn());
  EXPECT_EQ(w.StoredText(), "<none>") << "showing the settings saves nothing";
}

TEST(MainMenuSettings, StoredSettingsAreShownAndAppliedWithoutASave) {
  MenuPartsWorld w;
  w.Store(0.f, [](PlayerData& d) {
    d.is60FPS = false;
    d.isShadowsEnabled = true;
  });
  // Spaces a save would not write: the text stays as it is only if nothing saves.
  std::string text = w.StoredText();
  text.insert(0, 1, ' ');
  text.push_back(' ');
  w.store.SetString(kKey, text);
  w.Load();
  EXPECT_FALSE(w.fps60->IsOn());
  EXPECT_TRUE(w.fps30->IsOn());
  EXPECT_TRUE(w.shadows->IsOn());
  EXPECT_EQ(w.Display().TargetFrameRate(), 30);
  EXPECT_EQ(w.Display().QualityLevel(), 1);
  EXPECT_EQ(w.StoredText(), text);
}

TEST(MainMenuSettings, TogglesApplyAndSaveAndTheThirtyToggleWorksThroughItsGroup) {
  MenuPartsWorld w;
  w.Load();
  ASSERT_TRUE(w.Click(w.openButton));
  EXPECT_TRUE(w.popup->ActiveSelf());

  ASSERT_TRUE(w.Click(&w.fps30->GetGameObject()));
  EXPECT_TRUE(w.fps30->IsOn());
  EXPECT_FALSE(w.fps60->IsOn()) << "exactly one rate is on";
  EXPECT_EQ(w.Display().TargetFrameRate(), 30);
  // Read back from the store and not from `w.data`, so this shows that the toggle saved the choice
  // and did not just change it in memory.
  EXPECT_FALSE(w.Stored()->is60FPS);

  // Whether this press counts as taken is left open; what matters is that both toggles keep their
  // state.
  w.Click(&w.fps30->GetGameObject());
  EXPECT_TRUE(w.fps30->IsOn()) << "the rate that is on stays on when pressed again";
  EXPECT_FALSE(w.fps60->IsOn());

  ASSERT_TRUE(w.Click(&w.shadows->GetGameObject()));
  EXPECT_EQ(w.Display().QualityLevel(), 1);
  EXPECT_TRUE(w.Stored()->isShadowsEnabled);

  // The way back: both settings return to their first values, and one read of the store then
  // covers the two saves.
  ASSERT_TRUE(w.Click(&w.fps60->GetGameObject()));
  ASSERT_TRUE(w.Click(&w.shadows->GetGameObject()));
  EXPECT_EQ(w.Display().TargetFrameRate(), 60);
  EXPECT_EQ(w.Display().QualityLevel(), 0);
  auto stored = w.Stored();
  EXPECT_TRUE(stored->is60FPS);
  EXPECT_FALSE(stored->isShadowsEnabled);

  ASSERT_TRUE(w.Click(w.closeButton));
  EXPECT_FALSE(w.popup->ActiveSelf());
}

TEST(MainMenuSettings, OpeningThePopupAppliesTheRecordAgain) {
  MenuPartsWorld w;
  w.Load();
  w.Display().SetTargetFrameRate(25);  // changed behind the menu's back
  // 25 is the rate of neither toggle, so the 60 checked next must come from the record being
  // applied on opening.
  ASSERT_TRUE(w.Click(w.openButton));
  EXPECT_EQ(w.Display().TargetFrameRate(), 60);
}

// Money and the flag are the inputs and the rest is what a visit should show. The last field
// equals `firstTime` in every row, because loading the menu alone never ends the guide.
struct GuideCase {
  const char* name;
  float money;
  bool firstTime;
  bool navbarShown;
  bool startFinger;
  bool storeFinger;
  bool storedFirstTime;
};

class Guide : public ::testing::TestWithParam<GuideCase> {};

TEST_P(Guide, PicksItsStateFromTheMoneyAndTheFirstTimeFlag) {
  const GuideCase& c = GetParam();
  MenuPartsWorld w;
  w.Store(c.money, [&](PlayerData& d) { d.isFirstTime = c.firstTime; });
  w.Load();
  EXPECT_EQ(w.navbar->ActiveSelf(), c.navbarShown);
  EXPECT_EQ(w.startFinger->ActiveSelf(), c.startFinger);
  EXPECT_EQ(w.storeFinger->ActiveSelf(), c.storeFinger);
  // Not part of the table: this finger appears only after a purchase made during the visit, and no
  // row makes one.
  EXPECT_FALSE(w.playTabFinger->ActiveSelf());
  EXPECT_EQ(w.data.isFirstTime, c.storedFirstTime);
  EXPECT_EQ(w.Stored()->isFirstTime, c.storedFirstTime) << "only a purchase ends the guide";
}

// The border lies just above ten: 10 still hides the navbar and points at start, while 10.5 shows
// the navbar and points at the store. Once the flag is off the money no longer matters, as 500 and
// 0 give the same picture.
INSTANTIATE_TEST_SUITE_P(
    States, Guide,
    ::testing::Values(GuideCase{"NewPlayer", 0.f, true, false, true, false, true},
                      GuideCase{"ExactlyTen", 10.f, true, false, true, false, true},
                      GuideCase{"TenAndAHalf", 10.5f, true, true, false, true, true},
                      GuideCase{"Done", 500.f, false, true, false, false, false},
                      GuideCase{"DoneAndPoor", 0.f, false, true, false, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Store tab, then a purchase there, then the play tab: the guide waits for the purchase it
// points at, and only the purchase ends it.
TEST(Guide, LeadsFromTheStoreTabThroughAPurchaseToThePlayTabOnce) {
  MenuPartsWorld w;
  // 50 is above the ten that separates the two guided states, so the visit begins with the finger
  // on the store tab.
  w.Store(50.f);
  w.Load();
  ASSERT_TRUE(w.storeFinger->ActiveSelf());
  ASSERT_TRUE(w.Click(w.playTab)) << "the play tab before the store tab";
  EXPECT_TRUE(w.storeFinger->ActiveSelf()) << "does not move the guide on";

  ASSERT_TRUE(w.Click(w.storeTab));
  EXPECT_FALSE(w.storeFinger->ActiveSelf());
  EXPECT_FALSE(w.playTabFinger->ActiveSelf()) << "nothing bought yet";
  // Back on the play tab without buying: the finger returns to the store tab.
  ASSERT_TRUE(w.Click(w.playTab));
  EXPECT_TRUE(w.storeFinger->ActiveSelf());
  EXPECT_FALSE(w.playTabFinger->ActiveSelf());
  ASSERT_TRUE(w.Click(w.storeTab));
  w.data.SetMoney(60.f);
  EXPECT_FALSE(w.playTabFinger->ActiveSelf()) << "more money is no purchase";
  EXPECT_TRUE(w.Stored()->isFirstTime);

  // The guide takes a fall in money as the purchase, here from 60 to 40. It shows the next finger
  // and saves the cleared flag within this call.
  w.data.SetMoney(40.f);
  EXPECT_TRUE(w.playTabFinger->ActiveSelf());
  EXPECT_FALSE(w.Stored()->isFirstTime) << "the purchase ends the guide";
  ASSERT_TRUE(w.Click(w.playTab));
  EXPECT_FALSE(w.playTabFinger->ActiveSelf());

  ASSERT_TRUE(w.Click(w.storeTab));
  // A second fall, from 40 to 20, would bring the play tab finger back if the guide were still
  // listening to the money.
  w.data.SetMoney(20.f);
  EXPECT_FALSE(w.storeFinger->ActiveSelf());
  EXPECT_FALSE(w.playTabFinger->ActiveSelf()) << "the guide has let go of both tabs";
  // The guide is the only listener these two buttons had in this scene, so a count of zero means
  // it has unsubscribed from both.
  EXPECT_EQ(w.storeTab->GetComponent<engine::Button>()->OnClick.Count(), 0u);
  EXPECT_EQ(w.playTab->GetComponent<engine::Button>()->OnClick.Count(), 0u);
}

// A visit left before the purchase (Start pressed in the store) keeps the flag: the next visit
// with the same money is guided again (the "TenAndAHalf" state above).
TEST(Guide, AVisitLeftWithoutAPurchaseKeepsTheGuideForTheNext) {
  MenuPartsWorld w;
  w.Store(50.f);
  w.Load();
  ASSERT_TRUE(w.Click(w.storeTab));
  // Gives the guide a frame to act on the press. The money stays at 50, so no purchase is seen and
  // the flag stays set in the live record and in the store.
  w.world.Step(1.f / 60.f);
  EXPECT_TRUE(w.Stored()->isFirstTime);
  EXPECT_TRUE(w.data.isFirstTime);
}

}  // namespace
