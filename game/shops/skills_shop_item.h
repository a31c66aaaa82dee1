#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"
#include "game/shops/level_up_follower.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace SkillsShop {

// The view of a bought skill: name with level, current figures, upgrade price, and the upgrade
// and equip buttons.
class SkillsShopItem : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* equipButtonText = nullptr;
    engine::Button* equipButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    SaveSystem::PlayerData::SkillType skillType{};
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  bool IsEquipped() const { return _playerData->IsSkillEquipped(_skillType); }
  bool IsThereNoAvailableSlots() const;
  void OnUpgrade();
  void Upgrade();
  void Equip();

 private:
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Text> _cost;
  engine::Ref<engine::Text> _equipButtonText;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _upgradeButton;
  SaveSystem::PlayerData::SkillType _skillType{};
  SaveSystem::PlayerData* _playerData = nullptr;
  // Looked up at each use: a load replaces the record's skills and frees the old ones.
  SaveSystem::PlayerData::Skill* Held() const { return _playerData ? &_playerData->skills->At(_skillType) : nullptr; }
  // Hears the level-ups of the record's skill, moving over when a load has replaced it.
  void Listen();
  // The skill whose level-ups this view hears; null once a load has freed it.
  MenuShop::LevelUpFollower<SaveSystem::PlayerData::Skill> _levelUps;
  bool _listening = false;
};

}  // namespace SkillsShop
