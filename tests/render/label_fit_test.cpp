// No label leaves its box: every label on screen is laid out as the frontend lays it out, at
// its rectangle on phones from 320 wide to tablets and a desktop window, and every glyph must
// lie inside. On a phone, every letter on screen is 12 CSS px or larger (a phone's page has
// one CSS px per screen pixel at a ratio of 1, as here). The record is a long career's:
// nine-digit coins, five- and six-digit prices, every row and skill open, so the longest texts
// the screens show are on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_world.h"
#include "game/tower/tower.h"
#include "render/glyph_atlas.h"
#include "render/text_layout.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

void LongCareer(PlayerData& r) {
  r.isFirstTime = false;
  r.ingots = 98765.4f;
  // Each upgrade one level short of its cap (or at 400): the dearest prices still on offer.
  for (int i = 0; i < PlayerData::kUpgradeCount; ++i) {
    PlayerData::Upgrade* u = &r.GetUpgradeOfType(static_cast<PlayerData::Type>(i));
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

struct Screen {
  int width, height;
  bool phone;
};
const Screen kScreens[] = {{540, 960, true}, {320, 568, true}, {360, 800, true}, {390, 844, true}, {320, 693, true},
                           {820, 1180, false}, {1280, 720, false}};
constexpr float kSmallestLetter = 12.f;

// The size a label's letters are drawn at: the frontend draws a label too long for its box
// smaller, and a glyph of another size is another cell of the atlas.
float DrawnScale(const std::vector<render::PlacedGlyph>& placed, const std::vector<render::PlacedGlyph>& unbounded) {
  std::set<std::pair<float, float>> cells;
  for (const render::PlacedGlyph& g : unbounded) cells.insert({g.glyph.u0, g.glyph.v0});
  for (const render::PlacedGlyph& g : placed)
    if (!cells.contains({g.glyph.u0, g.glyph.v0}))
      return static_cast<float>(placed.front().glyph.height) / static_cast<float>(std::max(unbounded.front().glyph.height, 1));
  return 1.f;
}

// Labels of `scene` whose glyphs fall outside their rectangle, or (on a phone) whose letters are
// smaller than the smallest readable, named with the text.
std::vector<std::string> Misfits(engine::Scene& scene, const Screen& s, int& checked) {
  static render::GlyphAtlas atlas;
  const engine::Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
  std::vector<std::string> out;
  for (engine::Text* text : scene.FindComponents<engine::Text>()) {
    if (!text->Enabled() || text->GetText().empty() || text->Alpha() <= 0.f) continue;
    const engine::GameObject& o = text->GetGameObject();
    if (!o.ActiveInHierarchy()) continue;
    const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!canvas || !rect || canvas->Mode() == engine::Canvas::RenderMode::WorldSpace) continue;
    const engine::Rect r = rect->ScreenRect(screen);
    const std::string named = o.Name() + " \"" + text->GetText() + "\"";
    std::vector<engine::TextRun> runs = text->Runs();
    for (engine::TextRun& run : runs) run.size *= canvas->ScaleFactor(screen);
    const engine::Vec2 min{r.x, r.y}, max{r.x + r.width, r.y + r.height};
    const std::vector<render::PlacedGlyph> placed = render::LayoutText(runs, {min, max, text->Alignment(), 1.f}, atlas);
    constexpr float kSlack = 1.5f;  // a glyph's antialiased edge
    for (const render::PlacedGlyph& g : placed) {
      if (g.min.x < min.x - kSlack || g.min.y < min.y - kSlack || g.max.x > max.x + kSlack || g.max.y > max.y + kSlack) {
        out.push_back(named + " leaves its box");
        break;
      }
    }
    // Slid off the screen (a closed panel) is not read.
    const bool shown = r.y < screen.y && r.y + r.height > 0.f && r.x < screen.x && r.x + r.width > 0.f;
    if (s.phone && shown) {
      // A label too long for its box is drawn smaller: its letters are as large as drawn.
      const float drawn = DrawnScale(placed, render::LayoutText(runs, {{0.f, 0.f}, {1e6f, 1e6f}}, atlas));
      for (const engine::TextRun& run : runs)
        if (!run.text.empty() && run.size * drawn < kSmallestLetter - 0.05f) {
          out.push_back(named + " in letters of " + std::to_string(run.size * drawn) + " px");
          break;
        }
    }
    ++checked;
  }
  return out;
}

// Steps `w` on `s`, and `look(where)` gathers what misfits there.
struct Looker {
  MainMenuWorld& w;
  const Screen& s;
  int checked = 0;
  std::vector<std::string> misfits = {};
  void operator()(const std::string& where) {
    w.Step(40);
    for (const std::string& m : Misfits(w.Scene(), s, checked)) misfits.push_back(where + ": " + m);
  }
  void Report() const {
    for (const std::string& m : misfits) ADD_FAILURE() << m << " at " << s.width << "x" << s.height;
  }
};

TEST(LabelFit, EveryLabelOfTheMainMenuAndItsShopsStaysInItsBox) {
  for (const Screen& s : kScreens) {
    MainMenuWorld w;
    MainMenuWorld::Store(123456789.f, LongCareer);
    w.Load();
    w.Pointer().SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
    w.Step();
    Looker look{w, s};
    look("play");
    for (const char* tab : {"StoreTab", "StoreDefenceTab", "StoreIncomeTab", "StoreDamageTab", "SkillsTab", "PlayTab",
                            "SettingsButton"}) {
      ASSERT_TRUE(w.Press(tab)) << tab;
      look(tab);
    }
    EXPECT_GE(look.checked, 60);
    look.Report();
  }
}

TEST(LabelFit, EveryLabelOfThePlayItsShopPauseAndEndStaysInItsBox) {
  for (const Screen& s : kScreens) {
    MainMenuWorld w;
    MainMenuWorld::Store(123456789.f, LongCareer);
    w.world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    w.Pointer().SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
    w.Step();
    w.Record().SetIngots(98765.4f);
    Looker look{w, s};
    look("play");
    for (const char* tab : {"ShopDamageTab", "ShopDefenceTab", "ShopIncomeTab"}) {
      ASSERT_TRUE(w.Press(tab)) << tab;
      look(tab);
    }
    for (const char* step : {"PauseButton", "LeaveButton"}) {
      ASSERT_TRUE(w.Press(step)) << step;
      look(step);
    }
    ASSERT_TRUE(w.Pointer().ClickByName("ResumeButton"));
    w.Scene().FindComponent<Tower::Tower>()->TakeDamage(1e9f);
    w.Step(60);
    look("game over");
    EXPECT_GE(look.checked, 30);
    look.Report();
  }
}

}  // namespace
