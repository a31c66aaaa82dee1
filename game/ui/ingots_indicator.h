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
  void Configure(engine::Text& text) { _text = text; }
  void Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

  void OnEnable() override;
  void OnDisable() override;
  void OnIngotsChanged();

 private:
  engine::Ref<engine::Text> _text;
  SaveSystem::PlayerData* _playerData = nullptr;
};
