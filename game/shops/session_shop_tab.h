#pragma once
// Marks a tab of the in-game shop and lists its entries; it has no behaviour of its own.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace SaveSystem {
class PlayerData;
}

namespace UI::SessionShop {

class SessionShopTab : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    std::vector<engine::GameObject*> rows;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  std::size_t RowCount() const { return _rows.size(); }

 private:
  std::vector<engine::Ref<engine::GameObject>> _rows;
  SaveSystem::PlayerData* _playerData = nullptr;
};

}  // namespace UI::SessionShop
