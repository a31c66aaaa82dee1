/*
 * Mirrors the tower's health in a slider and a label through its damage, heal and death callbacks.
 * Construct must come before OnEnable, which binds nothing without a tower; OnDisable removes all
 * three handlers by owner.
 */
#include "game/ui/health_indicator.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/number_format.h"
#include "game/tower/tower.h"

void HealthIndicator::Construct(::Tower::Tower& tower) {
  _tower = tower;
  _slider = GetComponent<engine::Slider>();
}

void HealthIndicator::OnEnable() {
  ::Tower::Tower* tower = _tower.Get();
  if (!tower) return;
  tower->OnTakeDamage.Add([this] { OnHealthChanged(); }, this);
  tower->OnHeal.Add([this] { OnHealthChanged(); }, this);
  tower->OnDie.Add([this] { OnDie(); }, this);
}

void HealthIndicator::OnDisable() {
  ::Tower::Tower* tower = _tower.Get();
  if (!tower) return;
  tower->OnTakeDamage.RemoveOwner(this);
  tower->OnHeal.RemoveOwner(this);
  tower->OnDie.RemoveOwner(this);
}

void HealthIndicator::OnHealthChanged() {
  ::Tower::Tower* tower = _tower.Get();
  if (!tower) return;
  const float health = tower->Health();
  const float maxHealth = tower->MaxHealth();
  if (engine::Slider* slider = _slider.Get()) slider->SetValue(health / maxHealth);
  // Rounded up so that a tower barely alive doesn't read as zero: 0.3 of 100 shows "1/100", while
  // the slider keeps the exact share.
  const auto shown = static_cast<std::int64_t>(std::ceil(health));
  if (engine::Text* text = _text.Get())
    text->SetText(NumberFormat::Format("{0}/{1}", {shown, NumberFormat::General(maxHealth)}));
}

// Writes zero outright instead of reading the tower's health, so the display ends empty whatever
// value is left there.
void HealthIndicator::OnDie() {
  ::Tower::Tower* tower = _tower.Get();
  if (!tower) return;
  if (engine::Slider* slider = _slider.Get()) slider->SetValue(0.f);
  if (engine::Text* text = _text.Get())
    text->SetText(NumberFormat::Format("0/{0}", {NumberFormat::General(tower->MaxHealth())}));
}
