// No label leaves its box: every label on screen is laid out as the frontend lays it out, at
// its rectangle on phones from 320 wide to tablets and a desktop window, and every glyph must
// lie inside. On a phone, every letter on screen is 12 CSS px or larger (a phone's page has
// one CSS px per screen pixel at a ratio of 1, as here). The record is a long career's:
// nine-digit coins, five- and six-digit prices, every row and skill open, so the longest texts
// the screens show are on them. And every label reads on what is drawn behind it: its colour
// against the plates under it, composited as drawn, has a contrast of 4.5:1 or more (3:1 for
// large letters of 24 CSS px). The skill bar's titles keep clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_world.h"
#include "game/tower/tower.h"
#include "render/glyph_atlas.h"
#include "render/text_layout.h"
#include "render/ui_painter.h"
#include "tests/shipped_kinds.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

void LongCareer(PlayerData& r) {
  r.isFirstTime = false;
  r.ingots = 98765.4f;
  // Each upgrade one level short of its cap (or at 400): the dearest prices still on offer.
  for (const SaveSystem::UpgradeDefinition& row : ShippedKinds()->upgrades.Rows()) {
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

// What the frontend draws, in its order: canvases by sort order, each depth first. The subtree
// of a button or toggle that takes no presses is drawn greyed.
struct Drawn {
  std::vector<std::pair<engine::Rect, engine::Vec4>> plates;  // in drawing order
  std::vector<std::pair<const engine::Text*, std::size_t>> labels;  // with the plates drawn before
  std::set<const engine::Text*> greyed;
};

bool Greys(const engine::GameObject& o) {
  if (auto* b = o.GetComponent<engine::Button>(); b && b->Enabled() && !b->Interactable()) return true;
  if (auto* t = o.GetComponent<engine::Toggle>(); t && t->Enabled() && !t->Interactable()) return true;
  return false;
}

void Walk(const engine::GameObject& o, engine::Vec2 screen, bool greyed, Drawn& d) {
  if (!o.ActiveInHierarchy()) return;
  greyed = greyed || Greys(o);
  if (const auto* image = o.GetComponent<engine::Image>(); image && image->Enabled() && image->Alpha() > 0.f) {
    engine::World& world = image->GetWorld();
    // A layered sprite (an icon) is a picture, not a plate.
    const bool picture = !image->Sprite().empty() && world.Has<engine::SpriteLibrary>() &&
                         world.Get<engine::SpriteLibrary>().Find(image->Sprite());
    if (!picture && image->GetFillMethod() == engine::Image::FillMethod::None)
      if (const auto* rect = o.GetComponent<engine::RectTransform>())
        d.plates.emplace_back(rect->ScreenRect(screen), greyed ? render::UiPainter::Greyed(image->Color()) : image->Color());
  }
  if (const auto* text = o.GetComponent<engine::Text>(); text && text->Enabled()) {
    d.labels.emplace_back(text, d.plates.size());
    if (greyed) d.greyed.insert(text);
  }
  for (const engine::Transform* child : o.GetTransform().Children()) Walk(child->GetGameObject(), screen, greyed, d);
}

Drawn DrawnOf(const engine::Scene& scene, engine::Vec2 screen) {
  Drawn d;
  for (const engine::Canvas* canvas : engine::ScreenCanvases(scene)) Walk(canvas->GetGameObject(), screen, false, d);
  return d;
}

float Luminance(engine::Vec3 c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(engine::Vec3 a, engine::Vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The lowest contrast of the label's runs on the plates drawn under its middle before it, and
// whether they cover it (else it stands on the 3D scene, where its rim has to carry it).
std::pair<float, bool> ContrastOnPlates(const engine::Text& text, std::size_t platesBefore, const Drawn& d,
                                        engine::Vec2 screen) {
  const engine::Vec2 at = text.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect(screen).Center();
  const bool greyed = d.greyed.contains(&text);
  float worst = 100.f;
  bool covered = false;
  // What is left uncovered by translucent plates could be dark or light ground: both are tried.
  for (const engine::Vec3 ground : {engine::Vec3(0.f), engine::Vec3(1.f)}) {
    engine::Vec3 back = ground;
    float cover = 0.f;
    for (std::size_t i = 0; i < platesBefore; ++i) {
      const auto& [r, c] = d.plates[i];
      if (at.x < r.x || at.y < r.y || at.x > r.x + r.width || at.y > r.y + r.height) continue;
      back = glm::mix(back, engine::Vec3(c), c.a);
      cover = cover + (1.f - cover) * c.a;
    }
    covered = cover > 0.5f;
    for (const engine::TextRun& run : text.Runs()) {
      const engine::Vec4 c = greyed ? render::UiPainter::Greyed(run.color) : run.color;
      worst = std::min(worst, Contrast(glm::mix(back, engine::Vec3(c), c.a), back));
    }
  }
  return {worst, covered};
}

// Labels of `scene` whose glyphs fall outside their rectangle, or (on a phone) whose letters are
// smaller than the smallest readable, named with the text.
std::vector<std::string> Misfits(engine::Scene& scene, const Screen& s, int& checked) {
  static render::GlyphAtlas atlas;
  const engine::Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
  std::vector<std::string> out;
  const Drawn drawnScene = DrawnOf(scene, screen);
  // The skill bar's titles stand side by side: the ink of one keeps clear of the next's.
  struct Ink {
    std::string named;
    engine::Vec2 min, max;
  };
  std::vector<Ink> titles;
  for (const auto& [text, platesBefore] : drawnScene.labels) {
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
    const engine::Transform* parent = o.GetTransform().Parent();
    if (shown && !placed.empty() && parent && parent->GetGameObject().Name().rfind("SkillButton", 0) == 0) {
      Ink ink{named, placed.front().min, placed.front().max};
      for (const render::PlacedGlyph& g : placed) {
        ink.min = glm::min(ink.min, g.min);
        ink.max = glm::max(ink.max, g.max);
      }
      titles.push_back(ink);
    }
    if (s.phone && shown) {
      // A label too long for its box is drawn smaller: its letters are as large as drawn.
      const float drawn = DrawnScale(placed, render::LayoutText(runs, {{0.f, 0.f}, {1e6f, 1e6f}}, atlas));
      for (const engine::TextRun& run : runs)
        if (!run.text.empty() && run.size * drawn < kSmallestLetter - 0.05f) {
          out.push_back(named + " in letters of " + std::to_string(run.size * drawn) + " px");
          break;
        }
      const auto [contrast, covered] = ContrastOnPlates(*text, platesBefore, drawnScene, screen);
      const bool large = std::all_of(runs.begin(), runs.end(), [&](const engine::TextRun& run) { return run.size * drawn >= 24.f; });
      // A greyed widget's label is meant to read as unavailable (the web's contrast rules leave
      // inactive controls out); it still has to be legible: 3:1.
      const bool greyed = drawnScene.greyed.contains(text);
      if (covered && contrast < (large || greyed ? 3.f : 4.5f))
        out.push_back(named + (greyed ? " (greyed)" : "") + " has a contrast of " +
                      std::to_string(contrast) + " on its plate");
      // Off the plates, on the 3D scene, a label reads by its dark rim.
      if (!covered && !text->Outlined()) out.push_back(named + " stands on the scene without a rim");
    }
    ++checked;
  }
  // On one line, closer than most of a line's height, two titles read as one phrase.
  for (std::size_t i = 0; i < titles.size(); ++i)
    for (std::size_t j = i + 1; j < titles.size(); ++j) {
      const Ink& a = titles[i];
      const Ink& b = titles[j];
      const float gap = 0.75f * std::min(a.max.y - a.min.y, b.max.y - b.min.y);
      const bool oneLine = a.min.y < b.max.y && b.min.y < a.max.y;
      if (oneLine && a.min.x < b.max.x + gap && b.min.x < a.max.x + gap) out.push_back(a.named + " runs into " + b.named);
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
    w.Store(123456789.f, LongCareer);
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
    w.Store(123456789.f, LongCareer);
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
