// The game screen laid out and drawn at the shapes players hold: phones of 9:16 and 9:21, a
// 3:4 tablet and a landscape desktop window.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/tower/tower.h"
#include "game_screen.h"
#include "tests/shipped_kinds.h"

namespace {

using render_test::Distance;
using render_test::GameScreen;
using render_test::Pixel;

struct Size {
  int width, height;
};
// GoogleTest finds this overload by argument lookup and uses it when it prints a parameter, so a
// failing case reads 540x960 rather than a dump of the struct's bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// All four skills equipped, so the whole skill bar shows.
void VeteranRecord(engine::KeyValueStore& store) {
  SaveSystem::PlayerData saved(ShippedKinds(), store);
  for (auto* skill : {&saved.skills->Get("rapidFire"), &saved.skills->Get("shield"), &saved.skills->Get("fastRegeneration"), &saved.skills->Get("luckiness")}) {
    skill->Level = 1;
    // While nothing is equipped yet no slot is added, so the first skill goes into one the record
    // already has. Before a later skill a slot is added first, as long as fewer than four are
    // bought.
    if (saved.skillSlotsBought < 4 && !saved.equippedSkills.empty()) saved.AddSkillSlot();
    saved.EquipSkill(*skill);
  }
  saved.SaveGlobalData();
}

// Names as the scene's Find knows them. An entry added here is checked against the window and the
// other entries, and against the open shop panel as well, unless its name begins with "Shop".
const char* const kHudWidgets[] = {"CoinsPlate", "IngotsPlate", "HealthBar", "ManaBar", "PauseButton", "WaveLabel", "WaveBar",
                                   "SpeedDownButton", "SpeedLabel", "SpeedUpButton", "SkillButton RapidFire",
                                   "SkillButton Shield", "SkillButton FastRegeneration", "SkillButton Luckiness",
                                   "ShopDamageTab", "ShopDefenceTab", "ShopIncomeTab"};

// Widgets laid edge to edge may share a fraction of a pixel after scaling: that is no overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Two rectangles overlap only if they share more than half a pixel on both axes. With a spanning
  // x 0 to 100, a neighbour starting at 99.5 gives 99.5 + 0.5 < 100, which is false, while one
  // starting at 99 counts as overlapping on that axis.
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

bool Inside(const engine::Rect& r, const GameScreen& s) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= static_cast<float>(s.Width()) + 0.5f &&
         r.y + r.height <= static_cast<float>(s.Height()) + 0.5f;
}

// Builds a new game screen for each test and window size, so clicks and damage in one test cannot
// reach another. The tests read layout rectangles through RectOf and colours through At, both in
// pixels of the same window.
class ScreenFit : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    screen = std::make_unique<GameScreen>(GetParam().width, GetParam().height, VeteranRecord);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works on a
    // screen that is not ready.
    ASSERT_TRUE(screen->Ready());
    // Half a second of game time passes before the first picture is drawn.
    screen->world.StepFrames(30, 1.f / 60.f);
    screen->Draw("fit_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  }
  engine::Vec2 ScreenSize() const { return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())}; }
  // Pixels, top-left origin, y down.
  engine::Rect RectOf(const std::string& name) const {
    engine::GameObject* o = screen->scene->Find(name);
    // EXPECT is used because ASSERT cannot return from a function that yields a value. A missing
    // object fails the test here and gives a default rectangle, so the remaining widgets are still
    // checked; an inactive one fails too but keeps its real rectangle.
    EXPECT_TRUE(o && o->ActiveInHierarchy()) << name << " is not on screen";
    return o ? o->GetComponent<engine::RectTransform>()->ScreenRect(ScreenSize()) : engine::Rect{};
  }
  std::unique_ptr<GameScreen> screen;
};

TEST_P(ScreenFit, EveryHudLabelLiesInsideTheWindow) {
  int labels = 0;
  for (engine::Text* text : screen->scene->FindComponents<engine::Text>()) {
    const engine::GameObject& o = text->GetGameObject();
    const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
    // A text with no canvas above it has no root name to sort it by, so it is passed over.
    if (!canvas) continue;
    // The shop's closed panel waits below the edge by design: its tabs are checked below.
    const std::string& root = canvas->GetGameObject().Name();
    if (root != "Hud" && root != "SkillBar") continue;
    const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect(ScreenSize());
    EXPECT_TRUE(Inside(r, *screen)) << o.Name() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    ++labels;
  }
  // Without a minimum count the loop would pass even if no canvas matched the two names above, for
  // instance after one was renamed.
  EXPECT_GE(labels, 10);
  for (const char* tab : {"ShopDamageTab", "ShopDefenceTab", "ShopIncomeTab"}) EXPECT_TRUE(Inside(RectOf(tab), *screen)) << tab;
}

TEST_P(ScreenFit, NoTwoHudWidgetsOverlapAndEachIsDrawnWhereItIsLaidOut) {
  std::vector<std::pair<std::string, engine::Rect>> rects;
  for (const char* name : kHudWidgets) rects.emplace_back(name, RectOf(name));
  // Starting j after i compares each pair once and never a widget with itself: 17 names make 136
  // pairs.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_TRUE(Inside(rects[i].second, *screen)) << rects[i].first;
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;
  }
  // A bare stretch of ground beside the tower, and the widgets' middles: none of them is ground.
  const Pixel ground = screen->At(screen->Width() / 8, screen->Height() / 2);
  for (const char* name : {"CoinsPlate", "HealthBar", "PauseButton", "SkillButton Shield", "ShopIncomeTab"}) {
    const engine::Rect r = RectOf(name);
    // The sample lies a fifth of the way in from the left edge and halfway down: a widget at x 40
    // that is 100 wide is read at x 60.
    const Pixel p = screen->At(static_cast<int>(r.x + r.width * 0.2f), static_cast<int>(r.y + r.height * 0.5f));
    EXPECT_GT(Distance(p, ground), 60.f) << name << " is not drawn where it is laid out";
  }
}

TEST_P(ScreenFit, TheSpawnRingShowsWholeBetweenTheHudAndTheSkillBar) {
  // Screen y grows downwards, so the HUD's lower edge is the largest bottom and the bar's upper
  // edge the smallest top. Both start at the window's own edges and the loops move them inwards.
  float hudBottom = 0.f, barTop = static_cast<float>(screen->Height());
  for (const char* name : {"CoinsPlate", "HealthBar", "ManaBar", "WaveBar", "PauseButton"}) {
    const engine::Rect r = RectOf(name);
    hudBottom = std::max(hudBottom, r.y + r.height);
  }
  for (const char* name : {"SkillButton RapidFire", "ShopDamageTab"}) barTop = std::min(barTop, RectOf(name).y);
  // The radius comes from the shipped scene data, so a wider ring set there is tested without
  // touching this file.
  const float radius = Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json")->session.spawningRadius;
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const float a = glm::radians(static_cast<float>(degrees));
    const engine::Vec3 feet = radius * engine::Vec3(std::cos(a), 0.f, std::sin(a));
    // Each of the 36 directions is projected at ground level and three units above it, so that
    // what stands on the ring has to fit as well as the ring itself.
    for (float height : {0.f, 3.f}) {
      const engine::Vec2 p = screen->PixelOf(feet + engine::Vec3(0.f, height, 0.f));
      EXPECT_GE(p.x, 0.f) << degrees;
      EXPECT_LE(p.x, static_cast<float>(screen->Width())) << degrees;
      EXPECT_GE(p.y, hudBottom) << degrees << " under the HUD";
      EXPECT_LE(p.y, barTop) << degrees << " under the skill bar";
    }
  }
}

TEST_P(ScreenFit, TheOpenShopIsWholeAndLeavesTheSkillBarAndTheHudFree) {
  ASSERT_TRUE(screen->scene->Get<engine::UiPointer>().ClickByName("ShopDamageTab"));
  // Two thirds of a second lets the panel finish sliding before its rectangle and pixels are read.
  screen->world.StepFrames(40, 1.f / 60.f);
  screen->Draw("fit_shop_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  const engine::Rect panel = RectOf("ShopPanel");
  EXPECT_TRUE(Inside(panel, *screen));
  for (const char* name : kHudWidgets) {
    const std::string n = name;
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    if (n.rfind("Shop", 0) == 0) continue;  // its own tabs
    EXPECT_FALSE(Overlap(panel, RectOf(name))) << name;
  }
  // This point has to stay outside the open panel, or the distance below would compare the panel
  // with itself.
  const Pixel ground = screen->At(screen->Width() / 8, screen->Height() / 2);
  const Pixel middle = screen->At(static_cast<int>(panel.x + panel.width * 0.5f), static_cast<int>(panel.y + panel.height * 0.5f));
  EXPECT_GT(Distance(middle, ground), 60.f) << "the panel is not drawn where it is laid out";
}

TEST_P(ScreenFit, ThePauseCardAndTheGameOverScreenStandWholeInTheMiddle) {
  auto& pointer = screen->scene->Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.ClickByName("PauseButton"));
  screen->world.Step(1.f / 60.f);
  screen->Draw("fit_pause_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  const std::vector<std::string> card = {"Fps60Toggle", "Fps30Toggle", "ShadowsToggle", "SoundToggle", "MusicToggle",
                                         "LeaveButton", "ResumeButton"};
  for (std::size_t i = 0; i < card.size(); ++i) {
    EXPECT_TRUE(Inside(RectOf(card[i]), *screen)) << card[i];
    for (std::size_t j = i + 1; j < card.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(card[i]), RectOf(card[j]))) << card[i] << " and " << card[j];
  }
  // The pause card is left before the tower is struck, so the game-over screen is reached from a
  // resumed game.
  ASSERT_TRUE(pointer.ClickByName("ResumeButton"));
  screen->world.Step(1.f / 60.f);
  // One blow far larger than the tower's health is meant to end the game at once; the second and a
  // half of frames after it gives the end screen time to appear.
  screen->scene->FindComponent<Tower::Tower>()->TakeDamage(1e9f);
  screen->world.StepFrames(90, 1.f / 60.f);
  screen->Draw("fit_over_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  // RectOf also fails when a button is inactive, so these lookups show that the game-over screen
  // really came up.
  const engine::Rect restart = RectOf("RestartButton"), menu = RectOf("MainMenuButton");
  EXPECT_TRUE(Inside(restart, *screen));
  EXPECT_TRUE(Inside(menu, *screen));
  EXPECT_FALSE(Overlap(restart, menu));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{768, 1024}, Size{450, 1050}, Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes and needs each to be unique, hence the x between the numbers
                           // and no size listed twice.
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
