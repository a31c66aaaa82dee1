/*
 * Checks how the tower's attack strategy turns a target's distance, the DamageMeters level and
 * luckiness into damage and a critical flag. The tests build a tower world and ask the strategy
 * directly for attack data, without shooting an arrow.
 */
#include <gtest/gtest.h>

#include "tests/game/tower/tower_world.h"

namespace {

using testing_world::TowerWorld;

// Ignores damage and healing and always reports itself alive, so its state is the same for every
// calculation.
struct Target : engine::Component, IDamagable {
  void TakeDamage(float) override {}
  void Die() override {}
  void Heal(float) override {}
  engine::Transform& Transform() const override { return GetTransform(); }
  bool IsAlive() const override { return true; }
  float Health() const override { return 1.f; }
  const engine::Life& LifeOf() const override { return Component::LifeOf(); }
};

struct StrategyCase {
  const char* name;
  int damageMetersLevel;
  float distance;
  float luckiness;  // 0 rules the critical roll out, 100 makes it certain
  float damage;
  bool critical;
};

TEST(AttackStrategy, CriticalFactorAppliesToTheBaseAndTheDistanceTermIsAddedAfter) {
  // The base is 5. Level 1 at 15 units gives 5 + 15 × 0.005 = 5.075. The critical gives 5 × 1.25 +
  // 10 × 0.01 = 6.35; scaling the sum instead would give 6.375.
  const StrategyCase cases[] = {
      {"plain", 0, 15.f, 0.f, 5.f, false},
      {"distance 15 at 0.005 per unit", 1, 15.f, 0.f, 5.075f, false},
      {"critical 1.25 then 10 units at 0.01", 2, 10.f, 100.f, 6.35f, true},
  };
  for (const StrategyCase& c : cases) {
    TowerWorld w;
    w.SetLevel("DamageMeters", c.damageMetersLevel);
    Target& t = w.scene->CreateObject("target").AddComponent<Target>();
    t.GetTransform().SetPosition({0.f, 0.f, c.distance});
    AttackData a = w.tower->attackStrategy->CalculateAttackData(*w.tower, w.data, &t, c.luckiness);
    EXPECT_NEAR(a.Damage, c.damage, 1e-5f) << c.name;
    EXPECT_EQ(a.IsCritical, c.critical) << c.name;
    EXPECT_EQ(a.Target.Get(), &t) << c.name;
  }
}

TEST(AttackStrategy, WithoutATargetItIsThePlainBaseDamage) {
  TowerWorld w;
  // Level 10 and luckiness 100 would both show in the result if a null target didn't skip them.
  w.SetLevel("DamageMeters", 10);
  AttackData a = w.tower->attackStrategy->CalculateAttackData(*w.tower, w.data, nullptr, 100.f);
  EXPECT_FLOAT_EQ(a.Damage, 5.f);
  EXPECT_FALSE(a.IsCritical);
  EXPECT_FALSE(a.Target);
}

TEST(AttackStrategy, LuckinessMultipliesTheCriticalChanceWithAFreshRollEachTime) {
  TowerWorld w;
  Target& t = w.scene->CreateObject("target").AddComponent<Target>();
  int critical = 0;
  const int shots = 4000;
  // A single roll kept between calls would give 0 or 4000 criticals, far outside the band.
  for (int i = 0; i < shots; ++i)
    critical += w.tower->attackStrategy->CalculateAttackData(*w.tower, w.data, &t, 50.f).IsCritical;
  // Chance 0.01 × 50 = 0.5; four standard deviations is about 127.
  EXPECT_NEAR(critical, shots / 2, 130);
}

}  // namespace
