/*
 * Each skill cycles through two tasks: recharging raises its button's readiness to 1, and a click
 * starts the use, which sets a multiplier, waits and then starts the next recharge. Construct
 * gives the tower a pointer to the multipliers, so what SetValue writes is what the tower reads.
 * Construct has to come before Start, which without a record only hides the buttons.
 */
#include "game/abilities/tower_skills.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "game/abilities/skill_button.h"
#include "game/tower/tower.h"

namespace Tower {

void TowerSkills::Configure(const Setup& setup) {
  _buttons.assign(setup.buttons.begin(), setup.buttons.end());
}

void TowerSkills::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  _tower = GetComponent<Tower>();
  // The pointer is to a member and is good only while this component lives, so LifeOf() is passed
  // with it.
  if (_tower) _tower->ReadSkillMultipliers({LifeOf(), &_multipliers});
}

SkillButton* TowerSkills::ButtonOf(SkillType type) const {
  const auto i = static_cast<std::size_t>(type);
  return i < _buttons.size() ? _buttons[i].Get() : nullptr;
}

void TowerSkills::Start() {
  // Without a record no skill can be used: every button stays hidden.
  if (!_playerData) {
    for (const engine::Ref<SkillButton>& button : _buttons)
      if (button) button->GetGameObject().SetActive(false);
    return;
  }
  const std::vector<SkillType> types = _playerData->SkillTypes();
  // Each recharge waits a frame before it touches its button, by which time the hiding and showing
  // below is done.
  for (SkillType type : types) StartTask(SkillReloadingSequence(type));
  BindClicks();
  for (SkillType type : types)
    if (SkillButton* button = ButtonOf(type)) button->GetGameObject().SetActive(false);
  for (SkillType type : types)
    if (SkillButton* button = ButtonOf(type); button && _playerData->IsSkillEquipped(type))
      button->GetGameObject().SetActive(true);
}

void TowerSkills::BindClicks() {
  for (SkillType type : _playerData->SkillTypes()) {
    SkillButton* button = ButtonOf(type);
    engine::Button* widget = button ? button->button.Get() : nullptr;
    if (!widget) continue;
    widget->OnClick.Add([this, type] { StartTask(SkillUsingSequence(type)); }, this);
  }
}

void TowerSkills::SetValue(SkillType skillType, float value) {
  if (!_playerData) return;
  const auto& rows = _playerData->Catalogues().skills.Rows();
  // The type doubles as the row index: type 2 takes its effect from the third row.
  const auto i = static_cast<std::size_t>(skillType);
  if (i >= rows.size()) return;
  switch (rows[i].effect) {
    case SaveSystem::SkillEffect::AttackSpeed: attackSpeedMultiplier = value; break;
    case SaveSystem::SkillEffect::DamageTaken: takeDamageMultiplier = value; break;
    case SaveSystem::SkillEffect::Regeneration: regenerationMultiplier = value; break;
    case SaveSystem::SkillEffect::CriticalChance: luckinessMultiplier = value; break;
  }
}

engine::Task TowerSkills::SkillUsingSequence(SkillType skillType) {
  if (!_playerData || !_tower) co_return;
  const SaveSystem::PlayerData::Skill& skill = *_playerData->AllSkills().at(skillType);
  // SetReadiness unlocks a full button without looking at mana, so the price is tested here; 30
  // mana pays a cost of 30 and leaves 0.
  if (_tower->Mana() < skill.ManaCost()) {
    engine::Log::Debug("Not enough mana");
    co_return;
  }
  SetValue(skillType, skill.Value());
  // Locks the button against a second click during this use. It comes before the payment, so a
  // mana change raised there finds readiness 0 and keeps the lock.
  if (SkillButton* button = ButtonOf(skillType)) button->SetReadiness(0.f);
  // Read before the wait: the end of a play reloads the record, replacing its skill objects.
  const float duration = skill.Duration();
  _tower->SetMana(_tower->Mana() - skill.ManaCost());
  OnSkillActivated.Raise(skillType);
  co_await engine::WaitSeconds(duration);
  SetValue(skillType, 1.f);
  StartTask(SkillReloadingSequence(skillType));
  OnSkillDeactivated.Raise(skillType);
}

engine::Task TowerSkills::SkillReloadingSequence(SkillType skillType) {
  co_await engine::NextFrame();
  if (!_playerData) co_return;
  const float cooldown = _playerData->AllSkills().at(skillType)->Cooldown();
  const engine::Ref<SkillButton> button = ButtonOf(skillType);
  // A skill without a button ends here at once.
  while (SkillButton* b = button.Get()) {
    // With a cooldown of 5 seconds, a frame of 0.02 s adds 0.004, so about 250 frames fill the
    // button.
    b->SetReadiness(b->Readiness() + GetWorld().GetTime().DeltaTime() / cooldown);
    if (b->Readiness() >= 1.f) co_return;
    co_await engine::NextFrame();
  }
}

}  // namespace Tower
