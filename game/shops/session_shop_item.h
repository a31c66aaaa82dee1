#pragma once
// One entry of an upgrade shop: icon, name, value and price of one upgrade, and its buy button.
// The same entry serves the main-menu store (money, saved at once) and the in-game shop (ingots
// of this play, never saved).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/player_data.h"
#include "game/shops/level_up_follower.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace UI::SessionShop {

class SessionShopItem : public engine::Component {
 public:
  struct Setup {
    std::string id;  // the upgrade's, in upgrades.json
    engine::Text* title = nullptr;
    engine::Text* price = nullptr;
    engine::Text* value = nullptr;
    engine::Button* buyButton = nullptr;
    bool isMainMenu = false;
  };

  static constexpr engine::Vec4 kBuyable{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Vec4 kNotBuyable{0.5f, 0.5f, 0.5f, 1.f};

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);

  void OnEnable() override;
  void OnDisable() override;

  const std::string& UpgradeId() const { return _id; }

 private:
  SaveSystem::PlayerData::Upgrade& Upgrade() const { return _playerData->GetUpgrade(_id); }
  float CurrentCurrency() const;
  void OnUpgrade();
  void Buy();

  std::string _id;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _price;
  engine::Ref<engine::Text> _value;
  engine::Ref<engine::Button> _buyButton;
  bool _isMainMenu = false;
  SaveSystem::PlayerData* _playerData = nullptr;
  // Hears the level-ups of the record's upgrade, moving over when a load has replaced it.
  void Listen();
  // The upgrade whose level-ups this entry hears; null once a load has freed it.
  MenuShop::LevelUpFollower<SaveSystem::PlayerData::Upgrade> _levelUps;
  bool _listening = false;
};

}  // namespace UI::SessionShop
