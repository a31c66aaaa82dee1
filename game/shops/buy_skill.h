#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace SkillsShop {

// The view of a skill not bought yet: its name, level-1 figures, price and buy button.
class BuySkill : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::Text* cost = nullptr;
    engine::Button* buyButton = nullptr;
    SaveSystem::PlayerData::SkillType skillType{};
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  bool IsUnlocked() const { return _skill && _skill->Level > 0; }
  void OnUpgrade();
  void Buy();

  engine::Callback<> OnBuy;

 private:
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Text> _cost;
  engine::Ref<engine::Button> _buyButton;
  SaveSystem::PlayerData::SkillType _skillType{};
  SaveSystem::PlayerData* _playerData = nullptr;
  SaveSystem::PlayerData::Skill* _skill = nullptr;
};

}  // namespace SkillsShop
