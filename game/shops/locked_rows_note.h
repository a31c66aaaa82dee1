#pragma once
// Tells a player in a play that a tab of the in-game shop has more upgrades, unlocked in the
// main-menu store: the note follows the unlocked rows while the tab has rows still locked.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shops/store_rows.h"

namespace engine {
class GameObject;
}
namespace SaveSystem {
class PlayerData;
}

namespace UI::SessionShop {

class LockedRowsNote : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* note = nullptr;
    MenuShop::StoreRows::RowType group = MenuShop::StoreRows::RowType::Damage;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }
  // Rows are unlocked only in the main menu, so what a play shows is settled at its start.
  void Start() override;

 private:
  engine::Ref<engine::GameObject> _note;
  MenuShop::StoreRows::RowType _group = MenuShop::StoreRows::RowType::Damage;
  SaveSystem::PlayerData* _playerData = nullptr;
};

}  // namespace UI::SessionShop
