#include "game/abilities/tower_skill_view.h"

#include "engine/core/game_object.h"
#include "game/abilities/tower_skills.h"

namespace Tower {

void TowerSkillView::Configure(const Setup& setup) {
  _towerSkills = setup.towerSkills;
  _rapidFireEffect = setup.rapidFireEffect;
  _shieldEffect = setup.shieldEffect;
  _fastRegenerationEffect = setup.fastRegenerationEffect;
  _luckinessEffect = setup.luckinessEffect;
}

void TowerSkillView::OnEnable() {
  TowerSkills* skills = _towerSkills.Get();
  if (!skills) return;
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
  switch (type) {
    case SkillType::RapidFire: return _rapidFireEffect.Get();
    case SkillType::Shield: return _shieldEffect.Get();
    case SkillType::FastRegeneration: return _fastRegenerationEffect.Get();
    case SkillType::Luckiness: return _luckinessEffect.Get();
  }
  return nullptr;
}

}  // namespace Tower
