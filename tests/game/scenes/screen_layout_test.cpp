// The shipped game screen at a portrait phone's shape: the panels keep to their regions, clear
// of the play area and of each other, with everything on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/screen_layout.h"
#include "tests/shipped_kinds.h"

namespace {

using namespace Scenes::ScreenLayout;
constexpr float kFrame = 1.f / 60.f;
// A phone of the layout's shape, and a taller one (9 : 19.5) of the same width.
const engine::Vec2 kScreens[] = {{kCanvasWidth, kCanvasHeight}, {kCanvasWidth, 2340.f}};

struct Box {
  std::string name;
  float left, bottom, right, top;  // canvas units from the centre, y up
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// A player with all four skills equipped, so the whole skill bar shows.
engine::Scene& LoadVeteranGame(engine::World& world) {
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  engine::RecordAnalytics(world);
  SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
  for (auto* skill : {&saved.skills->Get("rapidFire"), &saved.skills->Get("shield"), &saved.skills->Get("fastRegeneration"), &saved.skills->Get("luckiness")}) {
    skill->Level = 1;
    if (saved.skillSlotsBought < 4 && !saved.equippedSkills.empty()) saved.AddSkillSlot();
    saved.EquipSkill(*skill);
  }
  saved.SaveGlobalData();
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  return world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
}

struct Screen {
  engine::Scene* scene;
  engine::Vec2 size;  // the game screen's canvases keep their width, so canvas units are pixels here

  Box Of(const std::string& name) const {
    engine::GameObject* o = scene->Find(name);
    EXPECT_TRUE(o && o->ActiveInHierarchy()) << name << " is not on screen";
    if (!o) return {name, 0.f, 0.f, 0.f, 0.f};
    const engine::Rect r = o->GetComponent<engine::RectTransform>()->CanvasRect(size);
    const float x = r.x - size.x * 0.5f, y = r.y - size.y * 0.5f;
    return {name, x, y, x + r.width, y + r.height};
  }
  std::vector<Box> All(const std::vector<std::string>& names) const {
    std::vector<Box> boxes;
    for (const std::string& n : names) boxes.push_back(Of(n));
    return boxes;
  }
};

void ExpectApartAndOnScreen(const std::vector<Box>& boxes, engine::Vec2 screen) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_GE(a.left, -screen.x * 0.5f) << a.name;
    EXPECT_LE(a.right, screen.x * 0.5f) << a.name;
    EXPECT_GE(a.bottom, -screen.y * 0.5f) << a.name;
    EXPECT_LE(a.top, screen.y * 0.5f) << a.name;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(Overlap(a, boxes[j])) << a.name << " and " << boxes[j].name;
  }
}

TEST(ScreenLayout, TheHudAboveAndTheSkillBarAndShopBelowLeaveThePlayAreaClear) {
  engine::World world;
  engine::Scene& scene = LoadVeteranGame(world);
  world.Step(kFrame);
  ASSERT_TRUE(scene.Get<engine::UiPointer>().ClickByName("ShopDamageTab"));
  world.StepFrames(30, kFrame);
  for (const engine::Vec2 size : kScreens) {
    SCOPED_TRACE(size.y);
    const Screen screen{&scene, size};
    const std::vector<Box> top = screen.All({"CoinsPlate", "IngotsPlate", "HealthBar", "ManaBar", "PauseButton", "WaveLabel",
                                             "WaveBar", "SpeedDownButton", "SpeedLabel", "SpeedUpButton"});
    ExpectApartAndOnScreen(top, size);
    for (const Box& b : top) EXPECT_GE(b.bottom, kPlayAreaTop) << b.name;
    EXPECT_GE(screen.Of("ControlRowPlate").bottom, kPlayAreaTop);
    // The HUD keeps to the top edge on a taller phone.
    EXPECT_NEAR(screen.Of("CoinsPlate").top, size.y * 0.5f - (kCanvasHeight * 0.5f - kCurrencyRowY - 60.f), 1.f);

    const std::vector<Box> bottom = screen.All({"SkillButton RapidFire", "SkillButton Shield", "SkillButton FastRegeneration",
                                                "SkillButton Luckiness", "ShopPanel", "ShopDamageTab", "ShopDefenceTab",
                                                "ShopIncomeTab"});
    ExpectApartAndOnScreen(bottom, size);
    for (const Box& b : bottom) EXPECT_LE(b.top, kPlayAreaBottom) << b.name;
  }
}

// The leave confirmation covers the pause card's settings but not its resume button.
TEST(ScreenLayout, TheLeaveConfirmationLeavesTheResumeButtonFree) {
  engine::World world;
  engine::Scene& scene = LoadVeteranGame(world);
  world.Step(kFrame);
  auto& pointer = scene.Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.ClickByName("PauseButton"));
  ASSERT_TRUE(pointer.ClickByName("LeaveButton"));
  const Screen screen{&scene, kScreens[0]};
  const Box leave = screen.Of("LeavePanel");
  EXPECT_FALSE(Overlap(leave, screen.Of("ResumeButton")));
  for (const char* covered : {"Fps60Toggle", "Fps30Toggle", "ShadowsToggle", "SoundToggle", "MusicToggle", "LeaveButton"}) {
    const Box b = screen.Of(covered);
    EXPECT_TRUE(leave.left <= b.left && b.right <= leave.right && leave.bottom <= b.bottom && b.top <= leave.top) << covered;
  }
}

}  // namespace
