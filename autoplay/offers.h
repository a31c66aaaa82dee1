#pragma once
// The offers of the shops as the player reads them off the screen, and which one its plan takes
// next: the skills panel and the store's tabs in the main menu, the in-game shop's tabs in a play.
#include <vector>

#include "autoplay/plan.h"
#include "autoplay/screen.h"
#include "autoplay/shopper.h"

namespace autoplay {

// The panels of the places the player shops in (Place::panel).
enum ShopPanel { kSkillsPanel, kStorePanel, kShopPanel };

// What the list of `place` shows for sale: skills, their levels, equips and slots on the skills
// panel; upgrades and row unlocks in a store tab.
std::vector<Offer> MenuOffers(const Plan& plan, const Screen& screen, const Place& place);
// The upgrades of an in-game shop tab.
std::vector<Offer> ShopOffers(const Plan& plan, const Screen& screen, const Place& place);

// The next menu purchase of those the coins cover, after the plan's order and choice; null for
// none. From the play the plan says, coins are kept back for the first wanted skill not bought.
const Offer* PickInMenu(const Plan& plan, const std::vector<const Offer*>& offers, float coins, int playsStarted);
// The next in-game purchase the ingots cover; null for none.
const Offer* PickInPlay(const Plan& plan, const std::vector<const Offer*>& offers, float ingots);

}  // namespace autoplay
