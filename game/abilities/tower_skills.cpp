#include "game/abilities/tower_skills.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "game/abilities/skill_button.h"
#include "game/tower/tower.h"

namespace Tower {

void TowerSkills::Configure(const Setup& setup) {
  _rapidFireButton = setup.rapidFireButton;
  _shieldButton = setup.shieldButton;
  _fastRegenerationButton = setup.fastRegenerationButton;
  _luckinessButton = setup.luckinessButton;
}

void TowerSkills::Construct(SaveSystem::PlayerData& playerData) {
  _playerData = &playerData;
  _tower = GetComponent<Tower>();
}

std::array<SkillButton*, 4> TowerSkills::_skillButtons() const {
  return {_rapidFireButton.Get(), _shieldButton.Get(), _fastRegenerationButton.Get(), _luckinessButton.Get()};
}

void TowerSkills::Start() {
  for (const auto& [type, readiness] : _skillsReadiness) StartTask(SkillReloadingSequence(type));
  BindClicks();
  const auto buttons = _skillButtons();
  for (SkillButton* button : buttons)
    if (button) button->GetGameObject().SetActive(false);
  if (!_playerData) return;
  for (int i = 0; i < 4; ++i)
    if (buttons[i] && _playerData->IsSkillEquipped(static_cast<SkillType>(i)))
      buttons[i]->GetGameObject().SetActive(true);
}

void TowerSkills::BindClicks() {
  const auto buttons = _skillButtons();
  for (int i = 0; i < 4; ++i) {
    engine::Button* widget = buttons[i] ? buttons[i]->button.Get() : nullptr;
    if (!widget) continue;
    const auto type = static_cast<SkillType>(i);
    widget->OnClick.Add([this, type] { StartTask(SkillUsingSequence(type)); }, this);
  }
}

void TowerSkills::SetValue(SkillType skillType, float value) {
  switch (skillType) {
    case SkillType::RapidFire: attackSpeedMultiplier = value; break;
    case SkillType::Shield: takeDamageMultiplier = value; break;
    case SkillType::FastRegeneration: regenerationMultiplier = value; break;
    case SkillType::Luckiness: luckinessMultiplier = value; break;
  }
}

engine::Task TowerSkills::SkillUsingSequence(SkillType skillType) {
  if (!_playerData || !_tower) co_return;
  const SaveSystem::PlayerData::Skill& skill = *_playerData->AllSkills().at(skillType);
  if (_tower->Mana() < skill.ManaCost()) {
    engine::Log::Debug("Not enough mana");
    co_return;
  }
  SetValue(skillType, skill.Value());
  const auto index = static_cast<std::size_t>(skillType);
  _skillsReadiness[index].second = 0.f;
  if (SkillButton* button = _skillButtons()[index]) button->SetReadiness(0.f);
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
  const engine::Ref<SkillButton> button = _skillButtons()[static_cast<std::size_t>(skillType)];
  while (SkillButton* b = button.Get()) {
    b->SetReadiness(b->Readiness() + GetWorld().GetTime().DeltaTime() / cooldown);
    if (b->Readiness() >= 1.f) co_return;
    co_await engine::NextFrame();
  }
}

}  // namespace Tower
