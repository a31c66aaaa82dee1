#include "app/autoplay_plan_check.h"

#include "app/scenes.h"
#include "autoplay/plan.h"
#include "autoplay/plan_check.h"
#include "engine/core/engine.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_scene.h"

std::string CheckAutoplayPlan(const std::string& gameDataDir) {
  const std::string path = gameDataDir + "/autoplay_plan.json";
  const autoplay::Plan plan = autoplay::LoadPlan(path);
  autoplay::SceneWidgets widgets;
  {
    // Built, never run: no frame, so nothing of a play starts and no store but its own is touched.
    engine::World world;
    RegisterScenes(world, gameDataDir);
    world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
    widgets.menu = autoplay::WidgetNames(*world.ActiveScene());
    world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    widgets.play = autoplay::WidgetNames(*world.ActiveScene());
  }
  const std::string problem = autoplay::CheckPlanNames(plan, widgets);
  return problem.empty() ? "" : path + ": " + problem;
}
