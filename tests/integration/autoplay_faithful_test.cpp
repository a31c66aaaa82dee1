// The autoplay player follows its plan on the real main menu: it looks through every tab and
// list before it buys, and counts only purchases the screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_player.h"
#include "autoplay/plan.h"
#include "engine/core/engine.h"
#include "engine/services/frame_driver.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "tests/shipped_kinds.h"

namespace {

struct MenuVisit {
  std::vector<std::string> purchases;
  std::vector<std::string> actions;
};

// One visit to the main menu of a returning player holding `coins`, until the player starts a play.
MenuVisit ShopOnce(float coins, void (*adjust)(autoplay::Plan&)) {
  engine::World world;
  engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
  {
    SaveSystem::PlayerData record(ShippedKinds(), engine::Prefs(world));
    record.LoadGlobalData();
    record.isFirstTime = false;
    record.SetMoney(coins);
    record.SaveGlobalData();
  }
  Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
  world.Scenes().LoadSceneNow(Scenes::kMainMenuIndex);
  autoplay::Plan plan = autoplay::LoadPlan(SPIREHOLD_DATA_DIR "/autoplay_plan.json");
  adjust(plan);
  autoplay::AutoplayPlayer player(plan);
  MenuVisit visit;
  player.OnAction = [&](const std::string& a) { visit.actions.push_back(a); };
  engine::FrameDriver driver(world);
  const std::string menu = world.ActiveScene()->Name();
  const bool started = driver.RunUntil([&] {
    player.AfterFrame(*world.ActiveScene());
    for (std::string& item : player.TakePurchases()) visit.purchases.push_back(std::move(item));
    return world.ActiveScene()->Name() != menu;
  }, 60 * 120);
  EXPECT_TRUE(started) << "the player never started a play";
  return visit;
}

TEST(AutoplayFaithful, BuysTheBestRankedAffordableEntryWhicheverTabItIsOn) {
  struct Case {
    float coins;
    void (*adjust)(autoplay::Plan&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // One purchase of 10 coins: the plan's first, though it sits on the second or third tab.
      {10.f, [](autoplay::Plan& p) { p.menu.order = {"upgrades"}, p.menu.upgrades = {"Regeneration", "Damage"}; },
       {"upgrade:Regeneration"}},
      {10.f, [](autoplay::Plan& p) { p.menu.order = {"upgrades"}, p.menu.upgrades = {"IronIngotsForWave", "Health", "Damage"}; },
       {"upgrade:IronIngotsForWave"}},
      // The cheapest first whatever the ranking: three entries at 10 before any second level.
      {30.f, [](autoplay::Plan& p) {
         p.menu.order = {"upgrades"}, p.menu.choose = autoplay::Plan::Choice::Cheapest;
         p.menu.upgrades = {"Damage", "Health", "IronIngotsForKill"};
       }, {"upgrade:Damage", "upgrade:Health", "upgrade:IronIngotsForKill"}},
  };
  for (const Case& c : cases) {
    const MenuVisit visit = ShopOnce(c.coins, c.adjust);
    EXPECT_EQ(visit.purchases, c.expected);
  }
}

TEST(AutoplayFaithful, ScrollsTheSkillsListToReachTheLastCell) {
  // Luckiness is the fourth cell: its Buy lies below the list's view until the list scrolls (and
  // a skill bought with a slot free is equipped by the purchase itself).
  const MenuVisit visit = ShopOnce(500.f, [](autoplay::Plan& p) {
    p.menu.order = {"equip", "skills"}, p.menu.skills = {"Luckiness"};
  });
  EXPECT_EQ(visit.purchases, (std::vector<std::string>{"skill:Luckiness"}));
}

TEST(AutoplayFaithful, BuysTheFirstSkillThoughThePanelSlidesInUnderTheFinger) {
  const MenuVisit visit = ShopOnce(500.f, [](autoplay::Plan& p) { p.menu.order = {"skills"}, p.menu.skills = {"RapidFire"}; });
  EXPECT_EQ(visit.purchases, (std::vector<std::string>{"skill:RapidFire"}));
}

TEST(AutoplayFaithful, LogsOnlyWhatWasBoughtWhenASecondSkillFindsNoFreeSlot) {
  // Two skills and one slot, and slots are not in the plan: the first takes the free slot as it
  // is bought, the second stays unequipped, and no equip is logged that did not happen.
  const MenuVisit visit = ShopOnce(1000.f, [](autoplay::Plan& p) {
    p.menu.order = {"equip", "skills"}, p.menu.skills = {"RapidFire", "Shield"};
  });
  EXPECT_EQ(visit.purchases, (std::vector<std::string>{"skill:RapidFire", "skill:Shield"}));
  // With slots wanted it buys one for the skill that waits, then equips it.
  const MenuVisit withSlot = ShopOnce(1300.f, [](autoplay::Plan& p) {
    p.menu.order = {"equip", "slots", "skills"}, p.menu.skills = {"RapidFire", "Shield"};
  });
  EXPECT_EQ(withSlot.purchases,
            (std::vector<std::string>{"skill:RapidFire", "skill:Shield", "slot", "equip:Shield"}));
}

}  // namespace
