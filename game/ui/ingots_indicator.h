#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}
namespace SaveSystem {
class PlayerData;
}

// Shows the ingots of this play with one decimal and follows every change of them.
class IngotsIndicator : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* text = nullptr;
  };

  void Configure(const Setup& setup) { _text = setup.text; }
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void OnEnable() override;
  void OnDisable() override;
  void OnIngotsChanged();

 private:
  engine::Ref<engine::Text> _text;
  SaveSystem::PlayerData* _playerData = nullptr;
};
