#include "game/shops/session_shop_tab.h"

#include "engine/core/game_object.h"

namespace UI::SessionShop {

void SessionShopTab::Configure(std::vector<engine::GameObject*> rows) {
  _rows.assign(rows.begin(), rows.end());
}

}  // namespace UI::SessionShop
