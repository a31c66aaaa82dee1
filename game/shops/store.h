#pragma once
// The main-menu store: a panel with damage, defence and income tabs that the main menu slides in
// and out.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scrollbar;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
}

namespace MenuShop {

class Store : public engine::Component {
 public:
  struct Setup {
    engine::RectTransform* anchor = nullptr;
    float closedPosition = 0.f;
    float openPosition = 550.f;
    engine::Button* damageButton = nullptr;
    engine::Button* defenceButton = nullptr;
    engine::Button* incomeButton = nullptr;
    engine::RectTransform* selector = nullptr;
    float selectorOpenPosition = -125.f;
    float selectorClosedPosition = -140.f;
    engine::GameObject* damageTab = nullptr;
    engine::GameObject* defenceTab = nullptr;
    engine::GameObject* incomeTab = nullptr;
    engine::Scrollbar* damageScrollbar = nullptr;
    engine::Scrollbar* defenceScrollbar = nullptr;
    engine::Scrollbar* incomeScrollbar = nullptr;
  };

  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSelectorSeconds = 0.15f;

  void Configure(const Setup& setup);
  void Construct(SaveSystem::PlayerData& playerData);
  void Start() override;

  // Slides in on the damage tab.
  void OpenShop();
  void CloseShop();
  // Every tab's list back at its top, one frame from now (after the contents are laid out).
  void SetScrollbarToOne();

 private:
  void SubscribeButtons();
  void OpenTab(engine::Button& button, engine::GameObject& tab);
  engine::Task ScrollbarReset();

  engine::Ref<engine::RectTransform> _anchor;
  float _closedPosition = 0.f;
  float _openPosition = 550.f;
  engine::Ref<engine::Button> _damageButton;
  engine::Ref<engine::Button> _defenceButton;
  engine::Ref<engine::Button> _incomeButton;
  engine::Ref<engine::RectTransform> _selector;
  float _selectorOpenPosition = -125.f;
  float _selectorClosedPosition = -140.f;
  engine::Ref<engine::GameObject> _damageTab;
  engine::Ref<engine::GameObject> _defenceTab;
  engine::Ref<engine::GameObject> _incomeTab;
  engine::Ref<engine::Scrollbar> _damageScrollbar;
  engine::Ref<engine::Scrollbar> _defenceScrollbar;
  engine::Ref<engine::Scrollbar> _incomeScrollbar;
  SaveSystem::PlayerData* _playerData = nullptr;
};

}  // namespace MenuShop
