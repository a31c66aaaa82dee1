#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"

namespace engine {

// A pressable widget; the UiPointer delivers presses and clicks.
class Button : public Component {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  // Raised by UiPointer after its checks (active, enabled, interactable).
  void Press() { OnClick.Raise(); }

  Callback<> OnClick;

 private:
  bool _interactable = true;
};

}  // namespace engine
