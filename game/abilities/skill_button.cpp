/*
 * Two paths decide whether the button can be pressed: a change of readiness and a mana change
 * raised by the tower. Both go by the stored readiness, and below 1 either one locks the button.
 * The mana subscription lasts from enabling to disabling.
 */
#include "game/abilities/skill_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/tower/tower.h"

void SkillButton::Configure(const Setup& setup) {
  skillType = setup.skillType;
  _radialRecharge = setup.radialRecharge;
  _tower = setup.tower;
}

void SkillButton::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  // Fetched first, because SetReadiness below reaches the widget through this reference.
  button = GetComponent<engine::Button>();
  // The widget shows the starting readiness of 0 from the first frame, so no press gets
  // through before the first recharge has run.
  SetReadiness(_readiness);
}

void SkillButton::OnEnable() {
  if (::Tower::Tower* tower = _tower.Get()) tower->OnManaChanged.Add([this] { OnManaChanged(); }, this);
}

void SkillButton::OnDisable() {
  if (::Tower::Tower* tower = _tower.Get()) tower->OnManaChanged.RemoveOwner(this);
}

void SkillButton::SetReadiness(float value) {
  _readiness = std::clamp(value, 0.f, 1.f);
  engine::Image* overlay = _radialRecharge.Get();
  // The overlay shrinks as the charge grows: readiness 0.25 leaves 0.75 of it filled.
  if (overlay) overlay->SetFillAmount(1.f - _readiness);
  const bool ready = _readiness >= 1.f;
  if (engine::Button* widget = button.Get()) widget->SetInteractable(ready);
  if (overlay) overlay->GetGameObject().SetActive(!ready);
}

void SkillButton::OnManaChanged() {
  engine::Button* widget = button.Get();
  if (!widget) return;
  if (_readiness < 1.f) {
    widget->SetInteractable(false);
    return;
  }
  ::Tower::Tower* tower = _tower.Get();
  // Mana equal to the cost is enough; without a tower or a record the button is locked.
  const bool affordable = tower && _playerData &&
                          tower->Mana() >= _playerData->AllSkills().at(skillType)->ManaCost();
  widget->SetInteractable(affordable);
}
