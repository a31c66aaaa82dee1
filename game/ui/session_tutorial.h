#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

// Points a first-time player at the in-game shop: once they hold 10 ingots a finger appears over
// the shop button, and their press of that button hides it.
class SessionTutorial : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::GameObject* storeFinger = nullptr;
    engine::Button* storeButton = nullptr;
  };

  static constexpr float kIngotsToShow = 10.f;

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void Start() override;

 private:
  engine::Task TutorialSequence();
  void OnStoreButtonClicked();

  engine::Ref<engine::GameObject> _storeFinger;
  engine::Ref<engine::Button> _storeButton;
  SaveSystem::PlayerData* _playerData = nullptr;
};
