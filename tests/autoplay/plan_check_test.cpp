// The plan's names against the real scenes as they are built.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "autoplay/autoplay_player.h"
#include "autoplay/plan.h"
#include "autoplay/plan_check.h"
#include "engine/core/engine.h"
#include "engine/services/frame_driver.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "tests/shipped_kinds.h"

namespace autoplay {
namespace {

// Puts both scenes, with their shipped data, into the world's scene registry. It must run before
// LoadSceneNow, which picks a scene by its registered index.
void Register(engine::World& world) {
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                             Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json"));
}

// Builds the menu and then the game scene in one temporary world and reads the names from each
// while it is the active scene. The second load changes what ActiveScene returns, so each read has
// to stay right after its own load.
SceneWidgets ShippedWidgets() {
  engine::World world;
  Register(world);
  SceneWidgets widgets;
  world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
  widgets.menu = WidgetNames(*world.ActiveScene());
  world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
  widgets.play = WidgetNames(*world.ActiveScene());
  return widgets;
}

// The widget names are gathered once for the suite, because that means building two whole scenes.
// The plan is a plain member, so each test gets a freshly loaded one.
struct PlanCheck : ::testing::Test {
  static void SetUpTestSuite() { widgets = std::make_unique<SceneWidgets>(ShippedWidgets()); }
  static void TearDownTestSuite() { widgets.reset(); }
  static std::unique_ptr<SceneWidgets> widgets;
  Plan plan = LoadPlan(SPIREHOLD_DATA_DIR "/autoplay_plan.json");
};
std::unique_ptr<SceneWidgets> PlanCheck::widgets;

TEST_F(PlanCheck, TheShippedPlanNamesOnlyWhatTheGameHas) { EXPECT_EQ(CheckPlanNames(plan, *widgets), ""); }

TEST_F(PlanCheck, AMisspeltNameIsRefusedNamingItsEntry) {
  struct Case {
    std::function<void(Plan&)> misspell;
    std::string message;  // the start of the refusal
  };
  // Each edit makes one mistake, and the message must point at that entry. The appended upgrade is
  // reported at index 17, so the shipped play list has to hold 17 entries; a change in its length
  // changes this number.
  const Case cases[] = {
      {[](Plan& p) { p.names.startButton = "StartButon"; }, "names.startButton: no widget \"StartButon\" in the main menu"},
      {[](Plan& p) { p.names.storeTabs[1] = "StoreDefenseTab"; }, "names.storeTabs[1]: "},
      {[](Plan& p) { p.names.coinsLabel = "CoinsPlate/Amount"; }, "names.coinsLabel: no widget \"Amount\""},
      {[](Plan& p) { p.names.buyButton = "PurchaseButton"; }, "names.buyButton: no widget whose name begins with"},
      {[](Plan& p) { p.names.buySkillPrefix = ""; }, "names.buySkillPrefix: "},
      // In the other scene only.
      {[](Plan& p) { p.names.restartButton = "StartButton"; }, "names.restartButton: no widget \"StartButton\" in the game scene"},
      {[](Plan& p) { p.names.shopTabs = {"ShopDamageTab", "StoreDefenceTab"}; }, "names.shopTabs[1]: "},
      {[](Plan& p) { p.menu.upgrades[3] = "Regen"; }, "menu.upgrades[3]: no upgrade \"Regen\""},
      {[](Plan& p) { p.play.upgrades.push_back("Attack Speed"); }, "play.upgrades[17]: no upgrade \"Attack Speed\""},
      {[](Plan& p) { p.menu.skills[0] = "Rapidfire"; }, "menu.skills[0]: no skill \"Rapidfire\""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one misspelling from showing up in the next.
    Plan changed = plan;
    c.misspell(changed);
    const std::string problem = CheckPlanNames(changed, *widgets);
    // rfind from position 0 gives 0 only when the problem starts with the message. A plan accepted
    // by mistake gives an empty problem, which fails here too.
    EXPECT_EQ(problem.rfind(c.message, 0), 0u) << problem << "\nwanted: " << c.message;
  }
}

// The player itself, given a plan the check would refuse, says what it is waiting for.
TEST(AutoplayPlayerStuck, SaysWhichWidgetItWasLookingFor) {
  engine::World world;
  // The record lives in memory, so nothing stored on the machine affects the run.
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  {
    SaveSystem::PlayerData record(ShippedKinds(), engine::Prefs(world));  // past the first-time guide: the whole menu shows
    record.isFirstTime = false;
    record.SaveGlobalData();
  }
  // Follows the save above, so that the menu is built with the finished guide already on record.
  Register(world);
  world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
  Plan plan = LoadPlan(SPIREHOLD_DATA_DIR "/autoplay_plan.json");
  plan.names.startButton = "StartButon";
  AutoplayPlayer player(plan);
  engine::FrameDriver driver(world);
  // The condition stays false, so the run goes on to the frame limit instead of stopping early.
  driver.RunUntil(
      [&] {
        player.AfterFrame(*world.ActiveScene());
        return false;
      },
      1200);  // past the skills and the store, to where Start is pressed
  EXPECT_FALSE(player.InPlay());
  EXPECT_EQ(player.LookingFor(), "StartButon");
}

}  // namespace
}  // namespace autoplay
