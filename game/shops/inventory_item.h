#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"

namespace engine {
class GameObject;
}

namespace SkillsShop {

class BuySkill;

// One cell of the skills inventory: the bought view once the skill is bought, else its buy view.
class InventoryItem : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* bought = nullptr;
    BuySkill* notBought = nullptr;
    SaveSystem::PlayerData::SkillType skillType{};
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void Start() override { UpdateView(); }
  void OnDisable() override;

  bool IsUnlocked() const { return _skill && _skill->Level > 0; }
  void UpdateView();

 private:
  engine::Ref<engine::GameObject> _bought;
  engine::Ref<BuySkill> _notBought;
  SaveSystem::PlayerData::SkillType _skillType{};
  SaveSystem::PlayerData* _playerData = nullptr;
  SaveSystem::PlayerData::Skill* _skill = nullptr;
};

}  // namespace SkillsShop
