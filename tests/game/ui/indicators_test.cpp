/*
 * Changes the player record or the tower, then compares the label texts and slider values the
 * indicators produce. The currency tests expect the label to follow inside the setter call, with
 * no frame run in between. A living tower's health shows with the next frame, because the
 * per-frame heal triggers that redraw, while mana shows straight from SetMana. Each case builds
 * its own HudWorld, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui/hud_world.h"

namespace {

using hud_test::HudWorld;

// The money and ingots indicators behave alike: one table drives both.
struct CurrencyCase {
  const char* name;
  std::function<void(SaveSystem::PlayerData&, float)> set;
  // These take the world and look the pointer up late, because the pointers are null until Load
  // has run.
  std::function<engine::Text*(HudWorld&)> label;
  std::function<engine::Component*(HudWorld&)> indicator;
  float first;
  const char* firstShown;
  float second;
  const char* secondShown;
  float third;
  const char* thirdShown;
};

const CurrencyCase kCurrencies[] = {
    {"Coins", [](SaveSystem::PlayerData& d, float v) { d.SetMoney(v); },
     [](HudWorld& w) { return w.coinsText; }, [](HudWorld& w) -> engine::Component* { return w.coins; },
     99.6f, "100", 654321.f, "654321", 987654321.f, "988M"},
    {"Ingots", [](SaveSystem::PlayerData& d, float v) { d.SetIngots(v); },
     [](HudWorld& w) { return w.ingotsText; }, [](HudWorld& w) -> engine::Component* { return w.ingots; },
     12.34f, "12.3", 99999.9f, "99999.9", 123456.f, "123K"},
};

class CurrencyIndicator : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyIndicator, ShowsTheValueFromEnableFollowsChangesAndIgnoresThemWhileDisabled) {
  const CurrencyCase& c = GetParam();
  HudWorld w;
  // Set before Load, so the first text can only come from the indicator reading the record as it
  // is enabled, not from a change.
  c.set(w.data, c.first);
  w.Load();
  EXPECT_EQ(c.label(w)->GetText(), c.firstShown) << "redrawn once on subscribing";

  c.set(w.data, c.second);
  EXPECT_EQ(c.label(w)->GetText(), c.secondShown);

  c.indicator(w)->SetEnabled(false);
  c.set(w.data, c.third);
  EXPECT_EQ(c.label(w)->GetText(), c.secondShown) << "a disabled indicator does not react";
  c.indicator(w)->SetEnabled(true);
  EXPECT_EQ(c.label(w)->GetText(), c.thirdShown) << "re-enabled, it shows the current value at once";
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hud, CurrencyIndicator, ::testing::ValuesIn(kCurrencies),
                         [](const auto& p) { return std::string(p.param.name); });

struct HealthCase {
  float health;
  float maxHealth;
  const char* shown;
  // Taken from the exact health, not from the rounded text: 25.5 of 50 shows 26 but fills 25.5 /
  // 50 = 0.51.
  float fraction;
};

TEST(HealthIndicator, ShowsHealthRoundedUpOverTheMaximumInItsShortestForm) {
  const HealthCase cases[] = {
      {25.5f, 50.f, "26/50", 0.51f},
      {12.5f, 12.5f, "13/12.5", 1.f},
      {0.2f, 100.f, "1/100", 0.002f},
      {100.f, 100.f, "100/100", 1.f},
      {3.f, 7.25f, "3/7.25", 3.f / 7.25f},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.shown);
    HudWorld w(c.maxHealth);
    w.Load();
    w.Step();
    w.tower->SetHealth(c.health);
    w.Step();  // the tower heals by 0 each frame, which redraws the bar
    EXPECT_EQ(w.healthText->GetText(), c.shown);
    EXPECT_FLOAT_EQ(w.healthSlider->Value(), c.fraction);
  }
}

TEST(HealthIndicator, KeepsTheScenesLookUntilTheFirstCallbackThenTrailsAHitByAtMostAFrame) {
  HudWorld w(50.f);
  w.Load();
  EXPECT_EQ(w.healthText->GetText(), "scene health");
  EXPECT_FLOAT_EQ(w.healthSlider->Value(), 0.5f);
  w.Step();
  EXPECT_EQ(w.healthText->GetText(), "50/50");

  // The tower raises the hit before it applies it.
  w.tower->TakeDamage(10.f);
  EXPECT_EQ(w.healthText->GetText(), "50/50");
  // The next frame's heal by 0 redraws with the reduced health: 50 - 10 = 40, and 40 / 50 fills
  // 0.8 of the bar.
  w.Step();
  EXPECT_EQ(w.healthText->GetText(), "40/50");
  EXPECT_FLOAT_EQ(w.healthSlider->Value(), 0.8f);
}

TEST(HealthIndicator, ADeadTowerShowsZeroOverTheMaximumWithAnEmptyBar) {
  HudWorld w(12.5f);
  w.Load();
  w.Step();
  // The damage far exceeds the 12.5 health, yet the text stops at 0. Death redraws within this
  // call, so no step is needed before the checks.
  w.tower->TakeDamage(1000.f);
  EXPECT_EQ(w.healthText->GetText(), "0/12.5");
  EXPECT_FLOAT_EQ(w.healthSlider->Value(), 0.f);
  w.Step(3);
  EXPECT_EQ(w.healthText->GetText(), "0/12.5");
}

TEST(ManaIndicator, FillsItsBarWithTheManaFraction) {
  HudWorld w(50.f, 20.f);
  w.Load();
  EXPECT_FLOAT_EQ(w.manaSlider->Value(), 0.5f) << "no redraw on enable";
  w.tower->SetMana(5.f);
  EXPECT_FLOAT_EQ(w.manaSlider->Value(), 0.25f);
  // 40 is twice the maximum of 20, and the bar stops at 1 instead of going to 2.
  w.tower->SetMana(40.f);
  EXPECT_FLOAT_EQ(w.manaSlider->Value(), 1.f);
}

TEST(TowerIndicators, DisabledTheyLetTheTowerChangeUnseenAndFollowItAgainOnceEnabled) {
  HudWorld w(50.f, 20.f);
  w.Load();
  w.Step();
  w.health->SetEnabled(false);
  w.mana->SetEnabled(false);
  w.tower->SetHealth(20.f);
  w.tower->SetMana(10.f);
  w.Step(2);
  w.tower->Die();
  EXPECT_EQ(w.healthText->GetText(), "50/50");
  EXPECT_FLOAT_EQ(w.healthSlider->Value(), 1.f);
  EXPECT_FLOAT_EQ(w.manaSlider->Value(), 0.5f);

  // The tower of the first world is dead by now, so the re-enable half needs a living one of its
  // own.
  HudWorld live(50.f, 20.f);
  live.Load();
  live.Step();
  live.health->SetEnabled(false);
  live.health->SetEnabled(true);
  live.mana->SetEnabled(false);
  live.mana->SetEnabled(true);
  live.tower->SetHealth(20.f);
  live.tower->SetMana(10.f);
  live.Step();
  EXPECT_EQ(live.healthText->GetText(), "20/50");
  EXPECT_FLOAT_EQ(live.manaSlider->Value(), 0.5f);
  // One handler each after the re-enable, not two.
  EXPECT_EQ(live.tower->OnHeal.Count(), 1u);
  EXPECT_EQ(live.tower->OnManaChanged.Count(), 1u);
}

}  // namespace
