/*
 * Between enabling and disabling, this component listens for skills starting and ending and
 * switches the matching effect object on or off. A skill without an effect is passed over.
 */
#include "game/abilities/tower_skill_view.h"

#include "engine/core/game_object.h"
#include "game/abilities/tower_skills.h"

namespace Tower {

void TowerSkillView::Configure(const Setup& setup) {
  _towerSkills = setup.towerSkills;
  _effects.assign(setup.effects.begin(), setup.effects.end());
}

void TowerSkillView::OnEnable() {
  TowerSkills* skills = _towerSkills.Get();
  if (!skills) return;
  // Passing this component as the owner lets OnDisable take both handlers off again.
  skills->OnSkillActivated.Add([this](SkillType type) { OnSkillActivated(type); }, this);
  skills->OnSkillDeactivated.Add([this](SkillType type) { OnSkillDeactivated(type); }, this);
}

void TowerSkillView::OnDisable() {
  TowerSkills* skills = _towerSkills.Get();
  if (!skills) return;
  skills->OnSkillActivated.RemoveOwner(this);
  skills->OnSkillDeactivated.RemoveOwner(this);
}

void TowerSkillView::OnSkillActivated(SkillType type) {
  if (engine::GameObject* effect = EffectOf(type)) effect->SetActive(true);
}

void TowerSkillView::OnSkillDeactivated(SkillType type) {
  if (engine::GameObject* effect = EffectOf(type)) effect->SetActive(false);
}

engine::GameObject* TowerSkillView::EffectOf(SkillType type) const {
  const auto i = static_cast<std::size_t>(type);
  // A type past the end gives null just as an empty entry does, so the list may stop after the
  // last skill with an effect.
  return i < _effects.size() ? _effects[i].Get() : nullptr;
}

}  // namespace Tower
