#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"

class Session;
namespace engine {
class GameObject;
class UiPointer;
}  // namespace engine
namespace Tower {
class Tower;
class TowerSkills;
}  // namespace Tower

// The sounds of a scene that are not a mob's or a shot's: presses and refused presses,
// coins and ingots paid, purchases, each skill fired, the tower struck and running low, a wave
// starting and the end of a play. It only listens; added to scenes of worlds that make sound.
class SceneSounds : public engine::Component {
 public:
  // The game scene's; the main menu has neither.
  struct Setup {
    Tower::Tower* tower = nullptr;
    Tower::TowerSkills* towerSkills = nullptr;
    Session* session = nullptr;
  };

  // Health below this share of the maximum sounds the warning; it sounds again only after
  // the health has climbed back above `kLowHealthRearm`.
  static constexpr float kLowHealth = 0.25f;
  static constexpr float kLowHealthRearm = 0.35f;

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Play(const char* name) const;
  void OnPressed(engine::GameObject& widget, bool taken) const;
  void OnCurrency(float now, float& last, const char* gained);
  void OnSkill(SaveSystem::PlayerData::SkillType type) const;

  engine::Ref<Tower::Tower> _tower;
  engine::Ref<Tower::TowerSkills> _skills;
  engine::Ref<Session> _session;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::UiPointer* _pointer = nullptr;
  float _money = 0.f;
  float _ingots = 0.f;
  bool _lowHealthArmed = true;
};
