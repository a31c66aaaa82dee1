/*
 * Puts the speed buttons and the pause popups into a session scene and checks the time scale,
 * display settings, reported events and saved record. PausePlay passes SessionWorld a recipe whose
 * extras create the widgets by name, and the tests press and look them up by those names. The
 * world's time scale links the parts: the speed buttons change it, pausing sets it to 0, resuming
 * brings the chosen speed back and leaving returns it to 1. What was saved is read through a fresh
 * PlayerData, because the live one also holds unsaved changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/display_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_pointer.h"
#include "game/session/session_fixture.h"
#include "game/ui/game_speed_controller.h"
#include "game/ui/pause_menu.h"
#include "tests/shipped_kinds.h"

namespace {

using session_test::Int;
using session_test::SceneSpec;
using session_test::SessionWorld;
using session_test::Str;
using session_test::WaveSpec;

// The speed buttons and the pause popups over the session's small scene, pressed by name.
struct PausePlay {
  // `step` is what one press adds to or takes from the speed, and `max` is the upper limit. The
  // frame run in the body lets the controllers start before a test presses anything.
  explicit PausePlay(std::vector<WaveSpec> waves = {WaveSpec{}}, float step = 0.5f, float max = 2.f)
      : play(Recipe(std::move(waves), step, max)) {
    play.Step();
  }

  // Kept apart from the constructor so that a test can build the same scene over a store it has
  // filled itself, as the stored-settings test does.
  static SceneSpec Recipe(std::vector<WaveSpec> waves, float step, float max) {
    SceneSpec setup(std::move(waves));
    // `step` and `max` are captured by value because the session runs this after Recipe has
    // returned, when references to its parameters would dangle.
    setup.extras = [step, max](engine::Scene& s, Session&) {
      // The reference return type is needed: with a deduced one the lambda would return a Button
      // by value, and the addresses taken below could not be those of the scene's buttons.
      auto button = [&s](const char* name) -> engine::Button& { return s.CreateObject(name).AddComponent<engine::Button>(); };
      auto& label = s.CreateObject("SpeedLabel").AddComponent<engine::Text>();
      // Differs from every speed text, so reading "x1.0" after the first frame shows that the
      // controller has written the label.
      label.SetText("as built");
      auto& speed = s.CreateObject("speed").AddComponent<GameSpeedController>();
      speed.Configure({&button("SpeedUpButton"), &button("SpeedDownButton"), &label, step, max});

      PauseMenu::Setup menu;
      menu.gameSpeedController = &speed;
      menu.openSettingsButton = &button("PauseButton");
      engine::GameObject& settings = s.CreateObject("SettingsPopup");
      auto& group = settings.AddComponent<engine::ToggleGroup>();
      auto toggle = [&](const char* name) -> engine::Toggle& {
        return s.CreateObject(name, &settings.GetTransform()).AddComponent<engine::Toggle>();
      };
      menu.fps60Toggle = &toggle("Fps60Toggle");
      menu.fps30Toggle = &toggle("Fps30Toggle");
      menu.fps60Toggle->SetGroup(&group);
      menu.fps30Toggle->SetGroup(&group);
      menu.shadowsToggle = &toggle("ShadowsToggle");
      menu.resumeButton = &s.CreateObject("ResumeButton", &settings.GetTransform()).AddComponent<engine::Button>();
      menu.goToMainMenuButton = &s.CreateObject("LeaveButton", &settings.GetTransform()).AddComponent<engine::Button>();
      // A root of its own and not a child of the settings popup, so hiding the settings does not
      // hide it. Resuming has to close both.
      engine::GameObject& leave = s.CreateObject("LeavePopup");
      menu.goToMainMenuPopupYesButton = &s.CreateObject("LeaveYesButton", &leave.GetTransform()).AddComponent<engine::Button>();
      menu.stats = &s.CreateObject("Stats", &leave.GetTransform()).AddComponent<engine::Text>();
      menu.settingsPopup = &settings;
      menu.goToMainMenuPopup = &leave;
      // Both popups are closed before the menu component is added, so the play starts with neither
      // on screen.
      settings.SetActive(false);
      leave.SetActive(false);
      s.CreateObject("pauseMenu").AddComponent<PauseMenu>().Configure(menu);
    };
    return setup;
  }

  // Gives false when the press is refused, as for a greyed button or one inside a hidden popup.
  bool Click(const std::string& name) { return play.Scene().Get<engine::UiPointer>().ClickByName(name); }
  float TimeScale() { return play.world.GetTime().TimeScale(); }
  std::string SpeedText() { return play.Find("SpeedLabel").GetComponent<engine::Text>()->GetText(); }
  bool Shown(const std::string& name) { return play.Find(name).ActiveSelf(); }
  // Dereferences the component it finds, so the name must belong to an object that has a Toggle.
  engine::Toggle& ToggleNamed(const std::string& name) { return *play.Find(name).GetComponent<engine::Toggle>(); }

  SessionWorld play;
};

struct Press {
  const char* button;
  bool accepted;  // a button at its limit is greyed and refuses the press
  // Serves as the expected time scale too: the test drops the leading x and parses the rest, so
  // "x1.5" also means 1.5.
  const char* shown;
};

struct SpeedCase {
  float step;
  float max;
  std::vector<Press> presses;
};

TEST(GameSpeed, StepsBetweenNormalSpeedAndTheMaximumGreyingTheButtonAtEachLimit) {
  const char* up = "SpeedUpButton";
  const char* down = "SpeedDownButton";
  // The speed stays between 1 and the maximum even when the step does not divide the range: with
  // 0.3 it goes 1.3, 1.6, 1.9, and the next press, which would reach 2.2, stops at 2.0. Only then
  // is the up button refused.
  const std::vector<SpeedCase> cases = {
      {0.5f, 2.f, {{up, true, "x1.5"}, {up, true, "x2.0"}, {up, false, "x2.0"}}},
      {0.5f, 2.f, {{up, true, "x1.5"}, {up, true, "x2.0"}, {down, true, "x1.5"}, {down, true, "x1.0"}, {down, false, "x1.0"}}},
      {0.3f, 2.f, {{up, true, "x1.3"}, {up, true, "x1.6"}, {up, true, "x1.9"}, {up, true, "x2.0"}, {up, false, "x2.0"}}},
      {0.5f, 2.f, {{down, false, "x1.0"}}},
  };
  for (const SpeedCase& c : cases) {
    // A new scene for each case, so that every list of presses starts from speed 1.
    PausePlay ui({WaveSpec{}}, c.step, c.max);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const Press& p = c.presses[i];
      EXPECT_EQ(ui.Click(p.button), p.accepted) << "press " << i << " of step " << c.step;
      EXPECT_EQ(ui.SpeedText(), p.shown) << "press " << i << " of step " << c.step;
      EXPECT_FLOAT_EQ(ui.TimeScale(), std::stof(std::string(p.shown).substr(1))) << "press " << i << " of step " << c.step;
    }
  }
}

TEST(GameSpeed, StartsAtNormalSpeedShownWithTheDownButtonGreyed) {
  PausePlay ui;
  EXPECT_FLOAT_EQ(ui.TimeScale(), 1.f);
  EXPECT_EQ(ui.SpeedText(), "x1.0");
  // Normal speed is the lower limit, so at the start only the way up is open.
  EXPECT_FALSE(ui.play.Find("SpeedDownButton").GetComponent<engine::Button>()->Interactable());
  EXPECT_TRUE(ui.play.Find("SpeedUpButton").GetComponent<engine::Button>()->Interactable());
}

// The command line sets the world's time scale after the scene started.
TEST(GameSpeed, ASpeedSetFromOutsideIsShownAndThePauseKeepsIt) {
  // The scales lie where the buttons never lead: 4 is above the maximum of 2, so up is greyed;
  // 1.25 needs a second decimal in the label; 0.5 is below normal speed, and up stays open.
  const struct {
    float scale;
    const char* shown;
    bool upOpen;
  } cases[] = {{4.f, "x4.0", false}, {1.25f, "x1.25", true}, {0.5f, "x0.5", true}};
  for (const auto& c : cases) {
    PausePlay ui;
    ui.play.world.GetTime().SetTimeScale(c.scale);
    // The scale was set past the controller, which shows it by the end of the next frame.
    ui.play.Step();
    EXPECT_EQ(ui.SpeedText(), c.shown);
    EXPECT_EQ(ui.play.Find("SpeedUpButton").GetComponent<engine::Button>()->Interactable(), c.upOpen) << c.shown;
    ASSERT_TRUE(ui.Click("PauseButton"));
    // A frame passes while the time scale is 0, and the label must go on showing the chosen speed
    // instead of "x0.0".
    ui.play.Step();
    EXPECT_EQ(ui.SpeedText(), c.shown);
    ASSERT_TRUE(ui.Click("ResumeButton"));
    EXPECT_FLOAT_EQ(ui.TimeScale(), c.scale);
  }
}

// The controllers go before the buttons they listen to: a press after that reaches nothing that
// is gone (under ASan a stale handler would be a use-after-free) and changes nothing.
TEST(GameSpeed, ButtonsThatOutliveTheirControllersDoNothing) {
  PausePlay ui;
  ASSERT_TRUE(ui.Click("SpeedUpButton"));
  ASSERT_FLOAT_EQ(ui.TimeScale(), 1.5f);
  ui.play.Scene().Destroy(ui.play.Find("speed"));
  ui.play.Scene().Destroy(ui.play.Find("pauseMenu"));
  ui.play.Step();
  // The results of these presses are ignored. What counts is that the speed stays at 1.5 and the
  // settings popup stays closed.
  for (const char* button : {"SpeedUpButton", "SpeedDownButton", "PauseButton"}) ui.Click(button);
  EXPECT_FLOAT_EQ(ui.TimeScale(), 1.5f);
  EXPECT_FALSE(ui.Shown("SettingsPopup"));
  EXPECT_EQ(ui.play.Find("SpeedUpButton").GetComponent<engine::Button>()->OnClick.Count(), 0u);
}

// Time stops while the popup is open; the spawns wait with it.
TEST(PauseMenu, PausesGameTimeAndResumesAtTheChosenSpeed) {
  // Five mobs, so that some are still to come when two are alive; the last check needs the count
  // to grow after resuming.
  PausePlay ui({WaveSpec(5)});
  ui.Click("SpeedUpButton");
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.Living().size() == 2; }));
  ASSERT_TRUE(ui.Click("PauseButton"));
  EXPECT_TRUE(ui.Shown("SettingsPopup"));
  EXPECT_FLOAT_EQ(ui.TimeScale(), 0.f);
  const double paused = ui.play.GameTime();
  // Frames keep running here, and only game time stands still. The times are compared exactly,
  // because at scale 0 no frame may add even a little.
  ui.play.Step(64 * 5);
  EXPECT_EQ(ui.play.GameTime(), paused);
  EXPECT_EQ(ui.play.Living().size(), 2u);

  ASSERT_TRUE(ui.Click("ResumeButton"));
  // Back to the 1.5 chosen before the pause, not to normal speed.
  EXPECT_FLOAT_EQ(ui.TimeScale(), 1.5f);
  EXPECT_FALSE(ui.Shown("SettingsPopup"));
  EXPECT_FALSE(ui.Click("ResumeButton")) << "a hidden button cannot be pressed";
  ui.play.Step(64 * 2);
  EXPECT_GT(ui.play.Living().size(), 2u);
}

TEST(PauseMenu, ResumeClosesTheLeaveConfirmationTooAndKeepsThePlayGoing) {
  PausePlay ui;
  ui.Click("PauseButton");
  ASSERT_TRUE(ui.Click("LeaveButton"));
  EXPECT_TRUE(ui.Shown("LeavePopup"));
  EXPECT_FLOAT_EQ(ui.TimeScale(), 0.f) << "the confirmation leaves time as it is";
  // The resume button sits in the settings popup, so this press being taken also shows that the
  // settings stay open under the confirmation.
  ASSERT_TRUE(ui.Click("ResumeButton"));
  EXPECT_FALSE(ui.Shown("LeavePopup"));
  EXPECT_FALSE(ui.Shown("SettingsPopup"));
  EXPECT_FLOAT_EQ(ui.TimeScale(), 1.f);
  // A scene change would show after a frame, so "Game" still being active means that none was
  // asked for.
  ui.play.Step();
  EXPECT_EQ(ui.play.world.ActiveScene()->Name(), "Game");
}

TEST(PauseMenu, TogglesShowTheRecordAndApplyAtOnceWithoutSaving) {
  PausePlay ui;
  engine::DisplaySettings& display = ui.play.world.Get<engine::DisplaySettings>();
  EXPECT_TRUE(ui.ToggleNamed("Fps60Toggle").IsOn());
  EXPECT_FALSE(ui.ToggleNamed("Fps30Toggle").IsOn());
  EXPECT_FALSE(ui.ToggleNamed("ShadowsToggle").IsOn());
  EXPECT_EQ(display.TargetFrameRate(), 60);
  EXPECT_EQ(display.QualityLevel(), 0);

  ui.Click("PauseButton");
  ASSERT_TRUE(ui.Click("Fps30Toggle"));
  EXPECT_FALSE(ui.ToggleNamed("Fps60Toggle").IsOn()) << "the pair is exclusive";
  EXPECT_EQ(display.TargetFrameRate(), 30);
  // The live record takes the choice at once, although nothing is written to the store.
  EXPECT_FALSE(ui.play.Player().is60FPS);
  ASSERT_TRUE(ui.Click("ShadowsToggle"));
  EXPECT_EQ(display.QualityLevel(), 1);
  EXPECT_TRUE(ui.play.Player().isShadowsEnabled);
  // The key is absent altogether, so neither toggle, nor showing the settings at the start, has
  // saved the record.
  EXPECT_FALSE(engine::Prefs(ui.play.world).HasKey("globalUpgradesData"));
  ASSERT_TRUE(ui.Click("Fps60Toggle"));
  EXPECT_EQ(display.TargetFrameRate(), 60);
}

TEST(PauseMenu, AStoredRecordsSettingsAreShownAndAppliedAtStart) {
  // The record has to be saved before the store is moved into the session, since the pointer is
  // null afterwards.
  auto store = std::make_unique<engine::MemoryStore>();
  SaveSystem::PlayerData saved(ShippedKinds(), *store);
  saved.is60FPS = false;
  saved.isShadowsEnabled = true;
  saved.SaveGlobalData();
  SceneSpec setup = PausePlay::Recipe({WaveSpec{}}, 0.5f, 2.f);
  // Built without PausePlay, whose constructor passes the session no store. The first frame
  // therefore has to be stepped by hand.
  SessionWorld play(setup, std::move(store));
  play.Step();
  EXPECT_FALSE(play.Find("Fps60Toggle").GetComponent<engine::Toggle>()->IsOn());
  EXPECT_TRUE(play.Find("Fps30Toggle").GetComponent<engine::Toggle>()->IsOn());
  EXPECT_TRUE(play.Find("ShadowsToggle").GetComponent<engine::Toggle>()->IsOn());
  EXPECT_EQ(play.world.Get<engine::DisplaySettings>().TargetFrameRate(), 30);
  EXPECT_EQ(play.world.Get<engine::DisplaySettings>().QualityLevel(), 1);
}

// Leaves in the second wave (the first one won) with `dead` of its 8 mobs killed.
struct LeaveCase {
  int dead;
  // Percent of the wave's mobs killed, with a half going to the even number: 3 / 8 is 37.5 and
  // gives 38, while 1 / 8 is 12.5 and gives 12.
  int progress;
};

TEST(PauseMenu, LeavingReportsTheWavesProgressKeepsTheMoneyAndOpensTheMainMenuAtNormalSpeed) {
  for (const LeaveCase c : {LeaveCase{3, 38}, LeaveCase{1, 12}, LeaveCase{0, 0}}) {
    PausePlay ui({WaveSpec(1), WaveSpec(8)});
    ui.play.WinWaves(1);
    // Waits for one mob more than will be killed, so at least one is still alive afterwards. With
    // `dead` at 0 it just waits for the first.
    ASSERT_TRUE(ui.play.StepUntil([&] { return static_cast<int>(ui.play.Living().size()) >= c.dead + 1; }));
    // Living() is asked again after each death, so front() is a different mob every time.
    for (int i = 0; i < c.dead; ++i) ui.play.Living().front()->Die();
    // Seven matches none of the real kill counts (one in the first wave plus 3, 1 or 0), so the
    // text below must come from this counter.
    ui.play.GetTower().mobsKilled = 7;
    SaveSystem::PlayerData& player = ui.play.Player();
    // Set after the kills, so that anything the mobs paid is overwritten and exactly 42 is
    // expected in the store.
    player.SetMoney(42.f);
    player.GetUpgrade("Damage").Level = 3;
    ui.Click("SpeedUpButton");

    ASSERT_TRUE(ui.Click("PauseButton"));
    ui.Click("Fps30Toggle");
    ASSERT_TRUE(ui.Click("LeaveButton"));
    EXPECT_EQ(ui.play.Find("Stats").GetComponent<engine::Text>()->GetText(),
              "Mobs killed:\n<size=64>7</size>\n\nWaves completed:\n<size=64>1</size>");
    ASSERT_TRUE(ui.Click("LeaveYesButton"));

    const auto finishes = ui.play.Events("level_finish");
    // Stops the test here if nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(finishes.empty());
    const auto& leave = finishes.back();
    EXPECT_EQ(Str(leave, "result"), "leave");
    EXPECT_EQ(Int(leave, "progress"), c.progress) << c.dead << " of 8 dead";
    EXPECT_EQ(Int(leave, "level_number"), 2);
    // The leave must carry the number of the level that was started last, so that each start can
    // be matched with its finish.
    EXPECT_EQ(Int(leave, "level_number"), Int(ui.play.Events("level_start").back(), "level_number"));
    EXPECT_FLOAT_EQ(ui.TimeScale(), 1.f);

    // A fresh record over the world's preferences sees only what was saved: the 42 coins arrived,
    // but not the upgrade level 3 or the 30 frame rate, which live in the play's own record.
    SaveSystem::PlayerData stored(ShippedKinds(), engine::Prefs(ui.play.world));
    stored.LoadGlobalData();
    EXPECT_FLOAT_EQ(stored.money, 42.f);
    EXPECT_EQ(stored.GetUpgrade("Damage").Level, 0) << "bought for ingots: dropped";
    EXPECT_TRUE(stored.is60FPS) << "the pause menu's settings are not saved";
    // The main menu becomes the active scene with the next frame, not within the click.
    ui.play.Step();
    EXPECT_EQ(ui.play.world.ActiveScene()->Name(), "MainMenu");
  }
}

}  // namespace

namespace {

// An absent key reads as 1, so the count can be compared before and after even when nothing has
// been written yet.
std::int64_t LevelsPlayed(engine::World& world) { return engine::Prefs(world).GetInt("levelsPlayed", 1); }

// Loads a separate record, so money that the play holds but has not saved is not counted.
float StoredMoney(engine::World& world) {
  SaveSystem::PlayerData stored(ShippedKinds(), engine::Prefs(world));
  stored.LoadGlobalData();
  return stored.money;
}

TEST(PauseMenu, AfterLeavingThePlayNothingMoreIsReportedPaidOrSaved) {
  PausePlay ui({WaveSpec(2), WaveSpec(2)});
  // A ratio of 1 means that the whole wave has spawned. Killing the living mobs before that would
  // not win it, as more would follow.
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.GetSession().CurrentWave().SpawnedMobsRatio() >= 1.f; }));
  ui.play.Player().SetMoney(30.f);
  ASSERT_TRUE(ui.Click("PauseButton"));
  ASSERT_TRUE(ui.Click("LeaveButton"));
  // The wave is won the moment the player confirms: the next frame of the play would pay it.
  ui.play.KillLiving();
  ASSERT_TRUE(ui.Click("LeaveYesButton"));
  // Starts and finishes are counted together, so either a new level starting or a second finish
  // would change the sum. It is taken after the leave, which is therefore included.
  const std::size_t events = ui.play.Events("level_start").size() + ui.play.Events("level_finish").size();
  const std::int64_t levels = LevelsPlayed(ui.play.world);
  // Enough frames for the scene change and for some of the menu after it, where late work of the
  // play would show.
  ui.play.Step(3);
  EXPECT_EQ(ui.play.world.ActiveScene()->Name(), "MainMenu");
  EXPECT_EQ(ui.play.Events("level_start").size() + ui.play.Events("level_finish").size(), events);
  EXPECT_EQ(Str(ui.play.Events("level_finish").back(), "result"), "leave");
  EXPECT_EQ(LevelsPlayed(ui.play.world), levels);
  // Exactly the 30 set before the pause: neither the two kills nor the won wave has added to what
  // was saved.
  EXPECT_FLOAT_EQ(StoredMoney(ui.play.world), 30.f);
}

TEST(PauseMenu, ClosingTheGameMidPlayLeavesItLikeThePauseMenu) {
  PausePlay ui({WaveSpec(8)});
  ASSERT_TRUE(ui.play.StepUntil([&] { return ui.play.Living().size() >= 2; }));
  ui.play.Living().front()->Die();
  ui.play.Player().SetMoney(514.f);
  ui.play.Player().GetUpgrade("Damage").Level = 2;
  // The checks follow without a frame in between, because a closing game gets no further one: the
  // report and the save must both be done within this call.
  ui.play.world.NotifyApplicationQuit();

  const auto leave = ui.play.Events("level_finish").back();
  EXPECT_EQ(Str(leave, "result"), "leave");
  EXPECT_EQ(Int(leave, "progress"), 12) << "1 of 8 dead";
  EXPECT_FLOAT_EQ(StoredMoney(ui.play.world), 514.f);
  SaveSystem::PlayerData stored(ShippedKinds(), engine::Prefs(ui.play.world));
  stored.LoadGlobalData();
  EXPECT_EQ(stored.GetUpgrade("Damage").Level, 0) << "bought for ingots: dropped";
  // A second close (the window's, after the page's) reports nothing again.
  const std::size_t finishes = ui.play.Events("level_finish").size();
  ui.play.world.NotifyApplicationQuit();
  EXPECT_EQ(ui.play.Events("level_finish").size(), finishes);
}

TEST(PauseMenu, HidingTheGameMidPlayPausesItAndKeepsItsCoinsWithoutEndingIt) {
  PausePlay ui({WaveSpec(8)});
  ASSERT_TRUE(ui.play.StepUntil([&] { return !ui.play.Living().empty(); }));
  SaveSystem::PlayerData& player = ui.play.Player();
  player.SetMoney(724.f);
  player.GetUpgrade("Damage").Level = 3;
  // Counted before hiding, so the comparison below shows that hiding reports no finish.
  const std::size_t finishes = ui.play.Events("level_finish").size();

  ui.play.world.NotifyApplicationPause(true);
  EXPECT_TRUE(ui.Shown("SettingsPopup"));
  EXPECT_FLOAT_EQ(ui.TimeScale(), 0.f);
  // Hiding has to save the money at once, since a hidden game may be ended without another call.
  EXPECT_FLOAT_EQ(StoredMoney(ui.play.world), 724.f);
  EXPECT_EQ(ui.play.Events("level_finish").size(), finishes) << "the play goes on";
  EXPECT_EQ(player.GetUpgrade("Damage").Level, 3) << "its ingot purchases too";
  ui.play.world.NotifyApplicationPause(true);  // hidden twice: one popup, nothing more
  EXPECT_TRUE(ui.Shown("SettingsPopup"));

  // Coming back does not undo the pause: the popup stays open and time stands still until the
  // resume button is pressed.
  ui.play.world.NotifyApplicationPause(false);
  EXPECT_TRUE(ui.Shown("SettingsPopup")) << "back in the game, the player resumes";
  ASSERT_TRUE(ui.Click("ResumeButton"));
  ui.play.Step();
  // The quit must save the new total in place of the 724 kept at hiding. Adding the two would give
  // 1474.
  player.SetMoney(750.f);
  ui.play.world.NotifyApplicationQuit();
  EXPECT_FLOAT_EQ(StoredMoney(ui.play.world), 750.f) << "the coins kept at hiding are not paid twice";
}

}  // namespace
