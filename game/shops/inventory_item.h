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
  void Configure(engine::GameObject& bought, BuySkill& notBought, SaveSystem::PlayerData::SkillType skillType);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void Start() override { UpdateView(); }
  void OnDisable() override;

  bool IsUnlocked() const { return Held() && Held()->Level > 0; }
  void UpdateView();

 private:
  engine::Ref<engine::GameObject> _bought;
  engine::Ref<BuySkill> _notBought;
  SaveSystem::PlayerData::SkillType _skillType{};
  SaveSystem::PlayerData* _playerData = nullptr;
  // Looked up at each use: a load replaces the record's skills and frees the old ones.
  SaveSystem::PlayerData::Skill* Held() const { return _playerData ? &_playerData->skills->At(_skillType) : nullptr; }
};

}  // namespace SkillsShop
