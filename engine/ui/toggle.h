#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class ToggleGroup;

// An on/off widget. In a group, turning one on turns the group's others off.
class Toggle : public Component {
 public:
  bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  ToggleGroup* Group() const { return _group.Get(); }
  // Joining does not change any value; the next toggle turned on settles the group.
  void SetGroup(ToggleGroup* group);

  // What a click does (UiPointer calls it after its checks): flips the value, except that the
  // toggle that is on in a group that allows no switching off stays on.
  void Press();

  void OnDestroy() override;

  Callback<bool> OnValueChanged;

 private:
  void Apply(bool on, bool notify);

  bool _isOn = false;
  bool _interactable = true;
  Ref<ToggleGroup> _group;
};

}  // namespace engine
