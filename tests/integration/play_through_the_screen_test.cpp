// A play of the shipped game scene driven only by presses on the screen, as a player's finger
// gives them: the shop's tab and an entry, a skill, the pause button, the leave confirmation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/engine.h"
#include "engine/services/display_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/tower_skills.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "tests/shipped_kinds.h"

namespace {

using SaveSystem::PlayerData;
constexpr float kFrame = 1.f / 60.f;

struct ScreenPlay {
  ScreenPlay() {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    sink = &engine::RecordAnalytics(world);
    world.Get<engine::Random>().Seed(5);
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.money = 30.f;
    saved.skills->Get("rapidFire").Level = 1;
    saved.EquipSkill(saved.skills->Get("rapidFire"));
    saved.SaveGlobalData();
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    scene = &world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    record = &scene->GetContainer().Resolve<PlayerData>();
    tower = scene->FindComponent<Tower::Tower>();
    session = scene->FindComponent<Session>();
    world.Step(kFrame);
  }

  // A press at the middle of the widget as it stands on screen: whatever is drawn on top there
  // takes it, and a widget that cannot be pressed refuses it.
  bool Press(const std::string& name) {
    engine::GameObject* o = scene->Find(name);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto& pointer = scene->Get<engine::UiPointer>();
    return pointer.Press(o->GetComponent<engine::RectTransform>()->ScreenRect(pointer.ScreenSize()).Center());
  }
  bool Shown(const std::string& name) const {
    engine::GameObject* o = scene->Find(name);
    return o && o->ActiveInHierarchy();
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Step(kFrame);
    }
    return done();
  }
  const engine::AnalyticsEvent& Last(const std::string& name) const {
    const auto& events = sink->Events();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return *it;
    throw std::out_of_range("no " + name);
  }

  engine::World world;
  engine::RecordingAnalyticsSink* sink = nullptr;
  engine::Scene* scene = nullptr;
  PlayerData* record = nullptr;
  Tower::Tower* tower = nullptr;
  Session* session = nullptr;
};

std::string ParamText(const engine::AnalyticsEvent& e, const std::string& key) {
  for (const auto& [k, v] : e.params)
    if (k == key) return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::to_string(std::get<std::int32_t>(v));
  return "<none>";
}

TEST(PlayThroughTheScreen, ShopSkillPauseAndLeaveKeepTheMoneyReportTheLeaveAndOpenTheMainMenu) {
  ScreenPlay play;
  ASSERT_FALSE(play.Shown("ShopFinger"));

  // The guide points at the shop once 10 ingots are held; the tab's press opens the shop and
  // sends the finger away.
  ASSERT_TRUE(play.StepUntil([&] { return play.record->Ingots() >= 10.f; }, 60 * 180));
  play.world.Step(kFrame);
  EXPECT_TRUE(play.Shown("ShopFinger"));
  ASSERT_TRUE(play.Press("ShopDamageTab"));
  EXPECT_FALSE(play.Shown("ShopFinger"));
  play.world.StepFrames(30, kFrame);  // the panel slides up

  const float ingots = play.record->Ingots();
  ASSERT_TRUE(play.Press("BuyButton Damage"));
  EXPECT_EQ(play.record->GetUpgrade("Damage").Level, 1);
  EXPECT_FLOAT_EQ(play.record->Ingots(), ingots - 10.f);

  // The skill's button refuses presses while it recharges and fires once it is ready.
  auto& skills = *play.tower->GetComponent<Tower::TowerSkills>();
  float manaBefore = 0.f;
  ASSERT_TRUE(play.StepUntil([&] {
    manaBefore = play.tower->Mana();
    return play.Press("SkillButton RapidFire");
  }, 60 * 40));
  EXPECT_GT(skills.attackSpeedMultiplier, 1.f);
  EXPECT_FLOAT_EQ(play.tower->Mana(), manaBefore - play.record->skills->Get("rapidFire").ManaCost());
  // Leave in the middle of a wave, so its progress is neither 0 nor 100.
  ASSERT_TRUE(play.StepUntil([&] {
    const float done = play.session->CurrentWave().WaveCompletionRatio();
    return done > 0.f && done < 1.f;
  }, 60 * 60));

  ASSERT_TRUE(play.Press("PauseButton"));
  EXPECT_FLOAT_EQ(play.world.GetTime().TimeScale(), 0.f);
  ASSERT_TRUE(play.Press("LeaveButton"));
  std::string stats = "<no statistics>";
  for (engine::Text* text : play.scene->Find("LeavePanel")->GetComponentsInChildren<engine::Text>())
    if (text->GetGameObject().Name() == "Stats") stats = text->GetText();
  EXPECT_EQ(stats, Session::FormatStats(play.tower->mobsKilled, play.session->AbsoluteWaveIndex()));
  EXPECT_GT(play.tower->mobsKilled, 0);

  const float money = play.record->Money();
  const auto progress = static_cast<int>(std::nearbyint(play.session->CurrentWave().WaveCompletionRatio() * 100.f));
  const std::size_t eventsBefore = play.sink->Events().size();
  ASSERT_TRUE(play.Press("LeaveYesButton"));
  EXPECT_FLOAT_EQ(play.world.GetTime().TimeScale(), 1.f);

  // One finish event, the leave, naming the wave its start named.
  ASSERT_EQ(play.sink->Events().size(), eventsBefore + 1);
  const engine::AnalyticsEvent& leave = play.sink->Events().back();
  const engine::AnalyticsEvent& start = play.Last("level_start");
  EXPECT_EQ(leave.name, "level_finish");
  EXPECT_EQ(ParamText(leave, "result"), "leave");
  EXPECT_EQ(ParamText(leave, "progress"), std::to_string(progress));
  EXPECT_GT(progress, 0);
  ASSERT_GE(leave.params.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(leave.params[i], start.params[i]) << start.params[i].first;

  // The money of the play is kept, the ingot purchase is not, the skill stays as it was.
  PlayerData stored(ShippedKinds(), engine::Prefs(play.world));
  stored.LoadGlobalData();
  EXPECT_FLOAT_EQ(stored.money, money);
  EXPECT_GT(stored.money, 30.f);
  EXPECT_EQ(stored.GetUpgrade("Damage").Level, 0);
  EXPECT_EQ(stored.skills->Get("rapidFire").Level, 1);
  EXPECT_TRUE(stored.IsSkillEquipped(PlayerData::SkillType::RapidFire));

  play.world.Step(kFrame);
  ASSERT_NE(play.world.ActiveScene(), nullptr);
  EXPECT_EQ(play.world.ActiveScene()->Name(), "MainMenu");
  EXPECT_FLOAT_EQ(play.world.GetTime().TimeScale(), 1.f);
}

// Each control of the screen answers a press at its place; the pause popup's veil keeps presses
// off the controls beneath it.
TEST(PlayThroughTheScreen, TheSpeedAndPauseControlsAnswerPressesWhereTheyStand) {
  ScreenPlay play;
  auto label = [&] { return play.scene->Find("SpeedLabel")->GetComponent<engine::Text>()->GetText(); };
  EXPECT_EQ(label(), "x1.0");
  ASSERT_TRUE(play.Press("SpeedUpButton"));
  ASSERT_TRUE(play.Press("SpeedUpButton"));
  EXPECT_EQ(label(), "x2.0");
  ASSERT_TRUE(play.Press("SpeedDownButton"));
  EXPECT_EQ(label(), "x1.5");
  EXPECT_FLOAT_EQ(play.world.GetTime().TimeScale(), 1.5f);

  EXPECT_FALSE(play.Shown("SettingsPopup"));
  ASSERT_TRUE(play.Press("PauseButton"));
  EXPECT_FALSE(play.Press("SpeedUpButton")) << "the popup's veil covers the play's controls";
  engine::DisplaySettings& display = play.world.Get<engine::DisplaySettings>();
  ASSERT_TRUE(play.Press("Fps30Toggle"));
  EXPECT_EQ(display.TargetFrameRate(), 30);
  ASSERT_TRUE(play.Press("ShadowsToggle"));
  EXPECT_EQ(display.QualityLevel(), 1);
  ASSERT_TRUE(play.Press("ResumeButton"));
  EXPECT_FLOAT_EQ(play.world.GetTime().TimeScale(), 1.5f);
  EXPECT_FALSE(play.Shown("SettingsPopup"));
}

}  // namespace
