#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on, active or not.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  std::vector<Toggle*> Toggles() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other toggle off, notifying their handlers when `notify`.
  void TurnOthersOff(Toggle& on, bool notify);

  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
