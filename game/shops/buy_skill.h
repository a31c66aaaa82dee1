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
  void Configure(engine::Text& title, engine::Text& description, engine::Text& cost, engine::Button& buyButton,
                 SaveSystem::PlayerData::SkillType skillType);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  bool IsUnlocked() const { return Held() && Held()->Level > 0; }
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
  // Looked up at each use: a load replaces the record's skills and frees the old ones.
  SaveSystem::PlayerData::Skill* Held() const { return _playerData ? &_playerData->skills->At(_skillType) : nullptr; }
  // Hears the level-ups of the record's skill, moving over when a load has replaced it.
  void Listen();
  // The skill whose level-ups this view hears; null once a load has freed it.
  engine::Ref<SaveSystem::PlayerData::Skill> _subscribed;
  bool _listening = false;
};

}  // namespace SkillsShop
