#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

// The first-time guide of the main menu: a new player with no money is pointed at Start; with
// more than 10 coins the player is walked to the store tab, and once something is bought there,
// back to the play tab. The guide is done (and not shown again) with that first purchase; a
// visit left before it brings the guide back the next time.
class MainMenuTutorial : public engine::Component {
 public:
  static constexpr float kGuideMoney = 10.f;

  // Scene data.

  struct Setup {
    engine::GameObject* navbar = nullptr;
    engine::GameObject* playButtonFinger = nullptr;
    engine::GameObject* storeFinger = nullptr;
    engine::Button* storeTabButton = nullptr;
    engine::GameObject* playTabFinger = nullptr;
    engine::Button* playTabButton = nullptr;
    // Points at the purchase the guide waits for, inside the store.
    engine::GameObject* buyFinger = nullptr;
  };

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void Start() override;
  void OnDisable() override;

 private:
  void PointAtStore();
  void OnStoreTabClicked();
  void OnPlayTabClicked();
  void OnMoneyChanged();
  void Release();

  engine::Ref<engine::GameObject> _navbar;
  engine::Ref<engine::GameObject> _playButtonFinger;
  engine::Ref<engine::GameObject> _storeFinger;
  engine::Ref<engine::Button> _storeTabButton;
  engine::Ref<engine::GameObject> _playTabFinger;
  engine::Ref<engine::Button> _playTabButton;
  engine::Ref<engine::GameObject> _buyFinger;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::CallbackId _storeHandler = 0;
  engine::CallbackId _playHandler = 0;
  // Waiting in the store for the first purchase: a drop of the money.
  bool _awaitingPurchase = false;
  bool _bought = false;
  float _money = 0.f;
};
