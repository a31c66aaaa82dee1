#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"
#include "game/shops/skill_slot.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace SkillsShop {

// The row of equipped-skill slots and the button that buys the next slot.
class EquipedSkillsView : public engine::Component {
 public:
  struct Setup {
    // Parallel lists: the icon of each skill type.
    std::vector<SaveSystem::PlayerData::SkillType> skillTypes;
    std::vector<Sprite> skillSprites;
    // Left to right, one per possible slot.
    std::vector<SkillSlot*> skillSlots;
    engine::Button* buySkillButton = nullptr;
    engine::Text* costText = nullptr;
    // What shows the price with its coin: hidden with the offer, so no lone coin is left.
    engine::GameObject* costPlate = nullptr;
    // Entry n: the price of the next slot while n slots are bought.
    std::vector<int> slotCosts;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  void UpdateView();
  void BuySkillSlot();

 private:
  // The price of the next slot, or nothing when the list has no entry for `bought` slots.
  const int* SlotCost(int bought) const;
  const Sprite* SpriteOf(SaveSystem::PlayerData::SkillType type) const;

  std::vector<SaveSystem::PlayerData::SkillType> _skillTypes;
  std::vector<Sprite> _skillSprites;
  std::vector<engine::Ref<SkillSlot>> _skillSlots;
  engine::Ref<engine::Button> _buySkillButton;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::GameObject> _costPlate;
  std::vector<int> _slotCosts;
  SaveSystem::PlayerData* _playerData = nullptr;
};

}  // namespace SkillsShop
