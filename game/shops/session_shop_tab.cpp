/*
 * Stores a tab's row objects as Refs, replacing any earlier list.
 */
#include "game/shops/session_shop_tab.h"

#include "engine/core/game_object.h"

namespace UI::SessionShop {

void SessionShopTab::Configure(const Setup& setup) { _rows.assign(setup.rows.begin(), setup.rows.end()); }

}  // namespace UI::SessionShop
