#pragma once
// One skill's button on the game screen: a radial overlay shows the part of the recharge still
// to run, and the button can be pressed only when the skill is recharged and the tower's mana
// pays for it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
namespace Tower {
class Tower;
}

class SkillButton : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    SaveSystem::PlayerData::SkillType skillType{};
    engine::Image* radialRecharge = nullptr;
    ::Tower::Tower* tower = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  float Readiness() const { return _readiness; }
  // Clamped to [0, 1]; below 1 the button is locked and the overlay shown.
  void SetReadiness(float value);
  void OnManaChanged();

  engine::Ref<engine::Button> button;
  SaveSystem::PlayerData::SkillType skillType{};

 private:
  engine::Ref<engine::Image> _radialRecharge;
  engine::Ref<::Tower::Tower> _tower;
  float _readiness = 0.f;
  SaveSystem::PlayerData* _playerData = nullptr;
};
