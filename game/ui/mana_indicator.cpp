/*
 * Sets the slider on this object to the tower's share of mana whenever the tower reports a change,
 * listening only between OnEnable and OnDisable.
 */
#include "game/ui/mana_indicator.h"

#include "engine/ui/slider.h"
#include "game/tower/tower.h"

void ManaIndicator::Construct(::Tower::Tower& tower) {
  _tower = tower;
  _slider = GetComponent<engine::Slider>();
}

void ManaIndicator::OnEnable() {
  // Registered with this component as owner, which is how OnDisable finds the handler to remove.
  if (::Tower::Tower* tower = _tower.Get()) tower->OnManaChanged.Add([this] { OnManaChanged(); }, this);
}

void ManaIndicator::OnDisable() {
  if (::Tower::Tower* tower = _tower.Get()) tower->OnManaChanged.RemoveOwner(this);
}

void ManaIndicator::OnManaChanged() {
  ::Tower::Tower* tower = _tower.Get();
  engine::Slider* slider = _slider.Get();
  if (tower && slider) slider->SetValue(tower->Mana() / tower->MaxMana());
}
