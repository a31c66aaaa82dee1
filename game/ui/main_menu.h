#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}
namespace MenuShop {
class Store;
}
namespace SkillsShop {
class SkillsShop;
}

// The play screen's start button and the tab bar: play closes both panels, store and skills
// open theirs and close the other.
class MainMenu : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Button* startButton = nullptr;
    engine::Button* playTabButton = nullptr;
    MenuShop::Store* store = nullptr;
    SkillsShop::SkillsShop* skillsStore = nullptr;
    engine::Button* storeTabButton = nullptr;
    engine::Button* skillsTabButton = nullptr;
  };

  void Configure(const Setup& setup);

  void OnEnable() override;
  void OnDisable() override;

  void StartGame();
  void OpenTab();

 private:
  void OpenStore();
  void OpenSkills();

  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Button> _playTabButton;
  engine::Ref<MenuShop::Store> _store;
  engine::Ref<SkillsShop::SkillsShop> _skillsStore;
  engine::Ref<engine::Button> _storeTabButton;
  engine::Ref<engine::Button> _skillsTabButton;
};
