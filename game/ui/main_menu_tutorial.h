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

// The first-time guide of the main menu: a new player with no money is pointed at Start; the
// first visit with more than 10 coins is walked to the store tab and back to the play tab.
class MainMenuTutorial : public engine::Component {
 public:
  static constexpr float kGuideMoney = 10.f;

  struct Widgets {
    engine::GameObject* navbar = nullptr;
    engine::GameObject* playButtonFinger = nullptr;
    engine::GameObject* storeFinger = nullptr;
    engine::Button* storeTabButton = nullptr;
    engine::GameObject* playTabFinger = nullptr;
    engine::Button* playTabButton = nullptr;
  };

  void Configure(const Widgets& widgets);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void Start() override;

 private:
  void OnStoreTabClicked();
  void OnPlayTabClicked();

  engine::Ref<engine::GameObject> _navbar;
  engine::Ref<engine::GameObject> _playButtonFinger;
  engine::Ref<engine::GameObject> _storeFinger;
  engine::Ref<engine::Button> _storeTabButton;
  engine::Ref<engine::GameObject> _playTabFinger;
  engine::Ref<engine::Button> _playTabButton;
  SaveSystem::PlayerData* _playerData = nullptr;
  engine::CallbackId _storeHandler = 0;
  engine::CallbackId _playHandler = 0;
};
