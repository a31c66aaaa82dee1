// No label leaves its box: every label on screen is laid out as the frontend lays it out, at
// its rectangle on a 540 × 960 phone and on a 320-wide one, and every glyph must lie inside.
// The record is a long career's: nine-digit coins, five- and six-digit prices, every row and
// skill open, so the longest texts the screens show are on them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_world.h"
#include "render/glyph_atlas.h"
#include "render/text_layout.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

void LongCareer(PlayerData& r) {
  r.isFirstTime = false;
  r.ingots = 98765.4f;
  // Each upgrade one level short of its cap (or at 400): the dearest prices still on offer.
  for (const SaveSystem::UpgradeDefinition& row : SaveSystem::UpgradeKinds().Rows()) {
    PlayerData::Upgrade* u = &r.GetUpgrade(row.id);
    u->Level = 0;
    while (u->Level < 400) {
      ++u->Level;
      if (u->IsMaxLevel()) {
        --u->Level;
        break;
      }
    }
  }
  for (int i = 0; i < 3; ++i) r.AddSkillSlot();
  for (auto& [type, skill] : r.AllSkills()) {
    skill->Level = 3;
    r.EquipSkill(*skill);
  }
  // All rows open but the last of each tab, whose offer shows its price.
  r.damageUpgradesRowsOpened = r.maxDamageRows - 1;
  r.defenceUpgradesRowsOpened = r.maxDefenceRows - 1;
  r.incomeUpgradesRowsOpened = r.maxIncomeRows - 1;
}

// Labels of `scene` whose glyphs fall outside their rectangle, named with the text.
std::vector<std::string> Spilling(engine::Scene& scene, engine::Vec2 screen, int& checked) {
  static render::GlyphAtlas atlas;
  std::vector<std::string> out;
  for (engine::Text* text : scene.FindComponents<engine::Text>()) {
    if (!text->Enabled() || text->GetText().empty() || text->Alpha() <= 0.f) continue;
    const engine::GameObject& o = text->GetGameObject();
    const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!canvas || !rect || canvas->Mode() == engine::Canvas::RenderMode::WorldSpace) continue;
    const engine::Rect r = rect->ScreenRect(screen);
    std::vector<engine::TextRun> runs = text->Runs();
    for (engine::TextRun& run : runs) run.size *= canvas->ScaleFactor(screen);
    const engine::Vec2 min{r.x, r.y}, max{r.x + r.width, r.y + r.height};
    constexpr float kSlack = 1.5f;  // a glyph's antialiased edge
    for (const render::PlacedGlyph& g : render::LayoutText(runs, {min, max, text->Alignment(), 1.f}, atlas)) {
      if (g.min.x < min.x - kSlack || g.min.y < min.y - kSlack || g.max.x > max.x + kSlack || g.max.y > max.y + kSlack) {
        out.push_back(o.Name() + " \"" + text->GetText() + "\"");
        break;
      }
    }
    ++checked;
  }
  return out;
}

const std::pair<int, int> kScreens[] = {{540, 960}, {320, 693}};

TEST(LabelFit, EveryLabelOfTheMainMenuAndItsShopsStaysInItsBox) {
  for (const auto& [width, height] : kScreens) {
    MainMenuWorld w;
    MainMenuWorld::Store(123456789.f, LongCareer);
    w.Load();
    const engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    w.Pointer().SetScreenSize(screen);
    w.Step();
    int checked = 0;
    std::vector<std::string> spilling;
    auto look = [&](const char* where) {
      w.Step(40);
      for (const std::string& s : Spilling(w.Scene(), screen, checked))
        spilling.push_back(std::string(where) + ": " + s);
    };
    look("play");
    for (const char* tab : {"StoreTab", "StoreDefenceTab", "StoreIncomeTab", "StoreDamageTab", "SkillsTab"}) {
      ASSERT_TRUE(w.Press(tab)) << tab;
      look(tab);
    }
    EXPECT_GE(checked, 60);
    for (const std::string& s : spilling) ADD_FAILURE() << s << " at " << width << "x" << height;
  }
}

TEST(LabelFit, EveryLabelOfThePlayScreenAndItsShopStaysInItsBox) {
  for (const auto& [width, height] : kScreens) {
    MainMenuWorld w;
    MainMenuWorld::Store(123456789.f, LongCareer);
    w.world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    const engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    w.Pointer().SetScreenSize(screen);
    w.Step();
    w.Record().SetIngots(98765.4f);
    int checked = 0;
    std::vector<std::string> spilling;
    auto look = [&](const char* where) {
      w.Step(40);
      for (const std::string& s : Spilling(w.Scene(), screen, checked))
        spilling.push_back(std::string(where) + ": " + s);
    };
    look("play");
    for (const char* tab : {"ShopDamageTab", "ShopDefenceTab", "ShopIncomeTab"}) {
      ASSERT_TRUE(w.Press(tab)) << tab;
      look(tab);
    }
    EXPECT_GE(checked, 30);
    for (const std::string& s : spilling) ADD_FAILURE() << s << " at " << width << "x" << height;
  }
}

}  // namespace
