#pragma once
// How many rows of a shop tab the player has unlocked, two entries a row, and, where the tab
// sells them, the box that unlocks the next row for money.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

namespace MenuShop {

class StoreRows : public engine::Component {
 public:
  enum class RowType : int { Damage = 0, Defence = 1, Income = 2 };

  struct Setup {
    std::vector<engine::GameObject*> rows;
    RowType rowType = RowType::Damage;
    bool canBuy = false;
    engine::GameObject* buyMoreBox = nullptr;
    engine::Button* buyMoreButton = nullptr;
    engine::Text* costText = nullptr;
    engine::Text* buyMoreTitleText = nullptr;
    std::vector<int> prices;
    std::vector<std::string> rowsNames;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void Start() override { UpdateView(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Unlocked rows and their limit for the tab's group; null for a type outside the groups.
  int* UnlockedRows() const;
  int RowLimit() const;
  void UpdateView();
  void BuyMore();

  std::vector<engine::Ref<engine::GameObject>> _rows;
  RowType _rowType = RowType::Damage;
  bool _canBuy = false;
  engine::Ref<engine::GameObject> _buyMoreBox;
  engine::Ref<engine::Button> _buyMoreButton;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Text> _buyMoreTitleText;
  std::vector<int> _prices;
  std::vector<std::string> _rowsNames;
  SaveSystem::PlayerData* _playerData = nullptr;
};

}  // namespace MenuShop
