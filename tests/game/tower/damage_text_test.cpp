/*
 * Checks the floating damage numbers: first the text, colour, rise and fade of a single number,
 * then the board that merges, caps and reuses them. The single-number tests configure a text
 * directly and step time through its animation. The board tests send hits through ShowDamageText
 * with a template, and a hit then joins a number already up, reuses an idle or the oldest one, or
 * gets a new copy. The last test covers where a number starts when its rise would cross the tower
 * top in the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "game/tower/damage_text_board.h"
#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

// Differs from the critical red, so a test can tell whether the template's own colour was kept or
// restored.
const engine::Vec4 kTemplateColor{1.f, 0.8f, 0.2f, 1.f};

// A damage number as the scene builds it: the number, the ingot reward and its icon.
struct Number {
  explicit Number(TowerWorld& w) {
    engine::GameObject& root = w.scene->CreateObject("damage");
    root.GetTransform().SetPosition({3.f, 1.f, 0.f});
    text = &root.AddComponent<DamageText>();
    damage = &w.scene->CreateObject("number", &root.GetTransform()).AddComponent<engine::Text3D>();
    damage->SetColor(kTemplateColor);
    engine::GameObject& reward = w.scene->CreateObject("ingots", &root.GetTransform());
    ingots = &reward.AddComponent<engine::Text3D>();
    icon = &w.scene->CreateObject("icon", &root.GetTransform()).AddComponent<engine::SpriteRenderer>();
    // With these settings the number rises 5 units, from height 1 to 6, in its first second and
    // fades in the next, turned by the given angles.
    text->Configure({5.f, 1.f, 1.f, engine::Vec3(30.f, 45.f, 0.f), damage, ingots, icon});
    // Held apart from the component so that Exists can still answer once the object is gone; the
    // raw pointers must not be followed by then.
    life = root.LifeOf();
  }
  bool Exists() const { return life->alive; }
  bool IngotsShown() const { return ingots->GetGameObject().ActiveInHierarchy(); }
  float Height() const { return text->GetTransform().Position().y; }

  DamageText* text;
  engine::Text3D* damage;
  engine::Text3D* ingots;
  engine::SpriteRenderer* icon;
  engine::Life life;
};

struct TextCase {
  float damage;
  bool critical;
  float ingots;
  const char* shown;
  const char* reward;
};

TEST(DamageText, ShowsTheFlooredNegativeDamageRedWhenCriticalAndTheRewardWithOneDecimal) {
  // Damage is negated before it is floored, so 5.075 shows -6 and 0.4 shows -1. The reward is
  // rounded to one decimal, 12.25 to +12.3. Large values are shortened with K, but 1000 is still
  // written out.
  const TextCase cases[] = {
      {5.f, false, 1.5f, "-5", "+1.5"},
      {5.075f, true, 1.f, "-6", "+1.0"},
      {0.4f, false, 12.25f, "-1", "+12.3"},
      {1000.f, true, 0.04f, "-1000", "+0.0"},
      {123456.f, false, 25000.f, "-123K", "+25.0K"},
  };
  for (const TextCase& c : cases) {
    TowerWorld w(false);
    Number n(w);
    n.text->SetDamage(c.damage, c.critical, c.ingots, true);
    EXPECT_EQ(n.damage->GetText(), c.shown);
    EXPECT_EQ(n.ingots->GetText(), c.reward);
    const engine::Vec4 expected = c.critical ? engine::Vec4(1.f, 0.f, 0.f, 1.f) : kTemplateColor;
    EXPECT_EQ(n.damage->Color(), expected) << c.shown;
    EXPECT_FLOAT_EQ(n.damage->FontSize(), c.critical ? DamageText::kCriticalScale : 1.f) << c.shown;
    EXPECT_NEAR(engine::AngleDegrees(n.text->GetTransform().Rotation(),
                                     engine::EulerDegrees({30.f, 45.f, 0.f})),
                0.f, 1e-3f);
    // The reward's text is already set, yet it stays hidden even for a kill until the damage has
    // faded.
    EXPECT_FALSE(n.IngotsShown());
  }
}

TEST(DamageText, RisesThenFadesAndIsGoneAfterTwoSecondsWithoutIngots) {
  TowerWorld w(false);
  Number n(w);
  n.text->SetDamage(5.f, false, 2.f, false);
  w.StepSeconds(0.5f);
  // A loose band, so the check doesn't depend on the exact curve of the rise.
  EXPECT_GT(n.Height(), 1.5f);
  EXPECT_LT(n.Height(), 5.5f);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(n.Height(), 6.f, 1e-4f);
  EXPECT_FLOAT_EQ(n.damage->Alpha(), 1.f);
  // InExpo: the fade holds almost full until late, then drops.
  w.StepSeconds(0.5f);
  // Halfway through the fade the eased progress is 2^(10 × (0.5 − 1)), about 0.03, so alpha is
  // near 0.97. At 0.95 of the way it is about 0.71, which leaves 0.29.
  EXPECT_GT(n.damage->Alpha(), 0.9f);
  w.StepSeconds(0.45f);
  EXPECT_LT(n.damage->Alpha(), 0.5f);
  EXPECT_TRUE(n.Exists());
  w.StepSeconds(0.1f);
  EXPECT_FALSE(n.Exists());
}

TEST(DamageText, TheIngotRewardAppearsOnlyAfterTheDamageFadedAndFadesWithItsIcon) {
  TowerWorld w(false);
  Number n(w);
  n.text->SetDamage(5.f, false, 1.5f, true);
  // Just short of the 2 s that rise and fade take together; the next 0.1 s crosses that point.
  w.StepSeconds(1.95f);
  EXPECT_FALSE(n.IngotsShown());
  w.StepSeconds(0.1f);
  EXPECT_TRUE(n.IngotsShown());
  EXPECT_FLOAT_EQ(n.damage->Alpha(), 0.f);
  EXPECT_EQ(n.ingots->GetText(), "+1.5");
  EXPECT_GT(n.ingots->Alpha(), 0.9f);
  w.StepSeconds(0.85f);
  EXPECT_TRUE(n.Exists());
  EXPECT_LT(n.icon->Alpha(), 0.75f);
  EXPECT_NEAR(n.icon->Alpha(), n.ingots->Alpha(), 1e-5f);
  // This brings the total to 3 s: the reward has a further second of its own, and the object goes
  // when that ends.
  w.StepSeconds(0.1f);
  EXPECT_FALSE(n.Exists());
}

TEST(DamageText, APauseHoldsTheNumber) {
  TowerWorld w(false);
  Number n(w);
  n.text->SetDamage(5.f, false, 0.f, false);
  w.world.GetTime().SetTimeScale(0.f);
  // Far longer than the number's 2 s life, so it survives only because its animation follows
  // scaled game time.
  w.StepSeconds(5.f);
  EXPECT_TRUE(n.Exists());
  EXPECT_FLOAT_EQ(n.Height(), 1.f);
}

// The game scene's numbers: a template with its texts, and the board its copies go through.
struct Board {
  explicit Board(TowerWorld& w, DamageTextBoard::Setup setup = {.mergeWindow = 0.45f, .maxFloating = 4}) {
    engine::GameObject& templ = w.scene->CreateTemplate("number", [](engine::GameObject& o) {
      auto& text = o.AddComponent<DamageText>();
      engine::Scene& s = o.GetScene();
      // The order of creation matters: Number and Ingots below find a copy's texts as children 0
      // and 1.
      auto& damage = s.CreateObject("damage", &o.GetTransform()).AddComponent<engine::Text3D>();
      damage.SetColor(kTemplateColor);
      // A size other than 1 shows that the critical scale multiplies the template's size and
      // doesn't replace it.
      damage.SetFontSize(2.f);
      auto& ingots = s.CreateObject("ingots", &o.GetTransform()).AddComponent<engine::Text3D>();
      auto& icon = s.CreateObject("icon", &o.GetTransform()).AddComponent<engine::SpriteRenderer>();
      text.Configure({.damageTextMesh = &damage, .ingotsTextMesh = &ingots, .ingotIcon = &icon});
    });
    templ_ = templ.GetComponent<DamageText>();
    board = &w.scene->CreateObject("board").AddComponent<DamageTextBoard>();
    // Replaces whatever template the caller's setup held, so callers give only the other settings.
    setup.damageTextTemplate = templ_;
    board->Configure(setup);
    for (int i = 0; i < 8; ++i) mobs.push_back(&w.scene->CreateObject("mob"));
  }
  // Puts the hit at x equal to the mob's index, so a number's position tells which mob it was
  // shown for. The index must be 0 to 7, as it is not checked.
  DamageText& Hit(int mob, float damage, bool critical = false, float ingots = 0.f, bool kill = false) {
    return ShowDamageText(*templ_, mobs[mob], {static_cast<float>(mob), 0.f, 0.f}, damage, critical, ingots, kill);
  }
  static engine::Text3D& Number(DamageText& t) {
    return *t.GetGameObject().GetTransform().Children()[0]->GetGameObject().GetComponent<engine::Text3D>();
  }
  static engine::Text3D& Ingots(DamageText& t) {
    return *t.GetGameObject().GetTransform().Children()[1]->GetGameObject().GetComponent<engine::Text3D>();
  }

  DamageText* templ_;
  DamageTextBoard* board;
  std::vector<engine::GameObject*> mobs;
};

TEST(DamageTextBoard, HitsOnOneMobWithinTheWindowAddUpAndCriticalsKeepTheirOwnNumber) {
  TowerWorld w(false);
  Board b(w);
  DamageText& first = b.Hit(0, 5.f);
  w.StepSeconds(0.2f);
  // 0.2 s is within the 0.45 s window, so the hits add up to 12.5, which is negated and floored to
  // -13.
  EXPECT_EQ(&b.Hit(0, 7.5f), &first);
  EXPECT_EQ(Board::Number(first).GetText(), "-13");
  DamageText& other = b.Hit(1, 2.f);
  EXPECT_NE(&other, &first);
  DamageText& critical = b.Hit(0, 40.f, true);
  EXPECT_NE(&critical, &first);
  EXPECT_EQ(Board::Number(critical).GetText(), "-40");
  EXPECT_FLOAT_EQ(Board::Number(critical).FontSize(), 2.f * DamageText::kCriticalScale);
  EXPECT_EQ(&b.Hit(0, 10.f, true), &critical);
  EXPECT_EQ(Board::Number(critical).GetText(), "-50");
  // Past the window a hit gets a number of its own; the first keeps its sum.
  w.StepSeconds(0.3f);
  // This is 0.5 s after the first hit but only 0.3 s after the one that joined it: the window runs
  // from the number's start, and joining doesn't extend it.
  DamageText& late = b.Hit(0, 1.f);
  EXPECT_NE(&late, &first);
  EXPECT_EQ(Board::Number(first).GetText(), "-13");
  EXPECT_EQ(b.board->Floating(), 4u);
}

TEST(DamageTextBoard, AKillFoldedIntoANumberShowsItsIngotsAfterTheFade) {
  TowerWorld w(false);
  Board b(w);
  DamageText& n = b.Hit(2, 5.f, false, 3.f, false);
  w.StepSeconds(0.1f);
  b.Hit(2, 5.f, false, 1.5f, true);
  EXPECT_EQ(Board::Number(n).GetText(), "-10");
  // The reward is the killing hit's own 1.5; the 3 passed with the earlier hit, which killed
  // nothing, is not added.
  EXPECT_EQ(Board::Ingots(n).GetText(), "+1.5");
  // Now 2.05 s after the first hit, so the reward is up only if the joining hit did not restart
  // the rise and fade.
  w.StepSeconds(1.95f);
  EXPECT_TRUE(Board::Ingots(n).GetGameObject().ActiveInHierarchy());
  w.StepSeconds(1.1f);
  // On a board a finished number is hidden and kept for reuse, where the single number above was
  // destroyed.
  EXPECT_FALSE(n.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(b.board->Idle(), 1u);
}

TEST(DamageTextBoard, AtTheCapTheOldestGivesWayAndFinishedNumbersAreShownAgainFresh) {
  TowerWorld w(false);
  Board b(w);
  std::vector<DamageText*> shown;
  // All four appear at the same moment, so the oldest is the first one shown. It is also the
  // critical one, which makes its reuse prove that colour and size are restored.
  for (int mob = 0; mob < 4; ++mob) shown.push_back(&b.Hit(mob, 1.f + static_cast<float>(mob), mob == 0));
  w.StepSeconds(0.5f);
  // The fifth takes the oldest, the critical one, and shows as a plain number where it lands.
  DamageText& fifth = b.Hit(4, 9.f);
  EXPECT_EQ(&fifth, shown[0]);
  EXPECT_EQ(w.scene->FindComponents<DamageText>().size(), 4u);
  EXPECT_EQ(Board::Number(fifth).GetText(), "-9");
  EXPECT_EQ(Board::Number(fifth).Color(), kTemplateColor);
  EXPECT_FLOAT_EQ(Board::Number(fifth).FontSize(), 2.f);
  EXPECT_FLOAT_EQ(fifth.GetTransform().Position().x, 4.f);
  // The number had been rising for 0.5 s, so height 0 shows that it starts over.
  EXPECT_FLOAT_EQ(fifth.GetTransform().Position().y, 0.f);
  // Every number finishes, rests, and the next hits reuse them: no new object is built.
  w.StepSeconds(3.f);
  EXPECT_TRUE(w.scene->FindComponents<DamageText>().empty());
  EXPECT_EQ(b.board->Idle(), 4u);
  for (int mob = 0; mob < 4; ++mob) {
    DamageText& again = b.Hit(mob, 1.f);
    // Which idle number comes back for which mob is left open; it only has to be one of the four.
    EXPECT_NE(std::find(shown.begin(), shown.end(), &again), shown.end());
    EXPECT_FLOAT_EQ(Board::Number(again).Alpha(), 1.f);
    EXPECT_FALSE(Board::Ingots(again).GetGameObject().ActiveSelf());
  }
  w.StepSeconds(1.f);
  // One second is the full rise, so a reused number climbs from 0 to 5 like a new one.
  EXPECT_NEAR(shown[1]->GetTransform().Position().y, 5.f, 1e-4f);
}

// The view looks down at 45 degrees over a tower whose top, with the archer, spans heights 6 to
// 10 and 2 units either side of its axis; numbers rise 5 units.
struct ClearCase {
  engine::Vec3 looking;  // the view's direction
  engine::Vec3 hit;
  engine::Vec3 shown;
};

TEST(DamageTextBoard, ANumberThatWouldRiseOverTheArcherStartsBesideHimAtItsMobsDepth) {
  // The 2 units of the tower top plus 2.5 from the clear settings below, measured across the view
  // from the axis. A hit at 0.5 moves to 4.5 and one at -1 to -4.5, while one at 5 is already
  // clear.
  const float reach = 2.f + 2.5f;
  // At 45 degrees a sight line drops one unit per unit of depth, so a number d behind the axis
  // that rises from 0 to 5 is seen against heights d to d + 5 there. Depth 4 covers 4 to 9 and
  // depth 7 covers 7 to 12, both meeting the top's 6 to 10; depth 14 covers 14 to 19 and passes
  // above.
  const ClearCase cases[] = {
      // Behind the tower, on its axis and off it a little: moved across the view to either side.
      {{0.f, -1.f, 1.f}, {0.5f, 0.f, 4.f}, {reach, 0.f, 4.f}},
      {{0.f, -1.f, 1.f}, {-1.f, 0.f, 7.f}, {-reach, 0.f, 7.f}},
      // Far enough across, far enough behind (seen above the hat), or in front: left alone.
      {{0.f, -1.f, 1.f}, {5.f, 0.f, 4.f}, {5.f, 0.f, 4.f}},
      {{0.f, -1.f, 1.f}, {0.f, 0.f, 14.f}, {0.f, 0.f, 14.f}},
      {{0.f, -1.f, 1.f}, {0.5f, 0.f, -6.f}, {0.5f, 0.f, -6.f}},
      // The view turned a quarter: across it is now along z.
      {{1.f, -1.f, 0.f}, {4.f, 0.f, -0.5f}, {4.f, 0.f, -reach}},
      {{1.f, -1.f, 0.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, 5.f}},
  };
  for (const ClearCase& c : cases) {
    TowerWorld w(false);
    engine::GameObject& top = w.scene->CreateObject("tower top");
    Board b(w, {.maxFloating = 4, .tower = &top, .clear = {2.f, 6.f, 10.f, {2.5f, 1.2f}}});
    // Turned before the hit, because the starting place is chosen from the view as the number is
    // shown.
    w.camera->GetTransform().SetRotation(engine::LookRotation(c.looking));
    DamageText& n = ShowDamageText(*b.templ_, b.mobs[0], c.hit, 5.f, false, 0.f, false);
    const engine::Vec3 at = n.GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, c.shown), 0.f, 1e-4f)
        << "hit (" << c.hit.x << ", " << c.hit.z << ") shown at (" << at.x << ", " << at.y << ", " << at.z << ")";
    // A later hit on the mob adds to the number where it already stands.
    EXPECT_EQ(&ShowDamageText(*b.templ_, b.mobs[0], c.hit, 1.f, false, 0.f, false), &n);
  }
}

}  // namespace
