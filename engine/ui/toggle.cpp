/*
 * Both setters go through Apply, which stores the value, has the group turn its other toggles off,
 * then raises OnValueChanged.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (on == _isOn) return;
  // Stored before the group is told, so handlers of the toggles being turned off already see this
  // one on.
  _isOn = on;
  if (on) {
    if (ToggleGroup* g = _group.Get()) g->TurnOthersOff(*this, notify);
  }
  if (notify) OnValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == _group.Get()) return;
  if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
  _group = group;
  if (group) group->Register(*this);
}

void Toggle::Press() {
  const ToggleGroup* g = _group.Get();
  if (_isOn && g && !g->AllowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

}  // namespace engine
