#include <gtest/gtest.h>

#include <string>

#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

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
    text->Configure({5.f, 1.f, 1.f, engine::Vec3(30.f, 45.f, 0.f)});
    text->SetTexts(*damage, *ingots, *icon);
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
  const TextCase cases[] = {
      {5.f, false, 1.5f, "-5", "+1.5"},
      {5.075f, true, 1.f, "-6", "+1.0"},
      {0.4f, false, 12.25f, "-1", "+12.3"},
      {1000.f, true, 0.04f, "-1000", "+0.0"},
  };
  for (const TextCase& c : cases) {
    TowerWorld w(false);
    Number n(w);
    n.text->SetDamage(c.damage, c.critical, c.ingots, true);
    EXPECT_EQ(n.damage->GetText(), c.shown);
    EXPECT_EQ(n.ingots->GetText(), c.reward);
    const engine::Vec4 expected = c.critical ? engine::Vec4(1.f, 0.f, 0.f, 1.f) : kTemplateColor;
    EXPECT_EQ(n.damage->Color(), expected) << c.shown;
    EXPECT_NEAR(engine::AngleDegrees(n.text->GetTransform().Rotation(),
                                     engine::EulerDegrees({30.f, 45.f, 0.f})),
                0.f, 1e-3f);
    EXPECT_FALSE(n.IngotsShown());
  }
}

TEST(DamageText, RisesThenFadesAndIsGoneAfterTwoSecondsWithoutIngots) {
  TowerWorld w(false);
  Number n(w);
  n.text->SetDamage(5.f, false, 2.f, false);
  w.StepSeconds(0.5f);
  EXPECT_GT(n.Height(), 1.5f);
  EXPECT_LT(n.Height(), 5.5f);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(n.Height(), 6.f, 1e-4f);
  EXPECT_FLOAT_EQ(n.damage->Alpha(), 1.f);
  // InExpo: the fade holds almost full until late, then drops.
  w.StepSeconds(0.5f);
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
  w.StepSeconds(0.1f);
  EXPECT_FALSE(n.Exists());
}

TEST(DamageText, APauseHoldsTheNumber) {
  TowerWorld w(false);
  Number n(w);
  n.text->SetDamage(5.f, false, 0.f, false);
  w.world.GetTime().SetTimeScale(0.f);
  w.StepSeconds(5.f);
  EXPECT_TRUE(n.Exists());
  EXPECT_FLOAT_EQ(n.Height(), 1.f);
}

}  // namespace
