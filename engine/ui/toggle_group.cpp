/*
 * Tracks a group's toggles through references that can go null, and turns the others off when
 * Toggle::Apply switches one on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& t : _toggles)
    if (t.Get() == &toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Null references are swept out here; the other methods only skip them.
  std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : _toggles)
    if (t) out.push_back(t.Get());
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

// If several are on, as can happen after joining, the earliest registered wins.
Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
  // A handler may change the group; work on a snapshot.
  for (Toggle* t : Toggles()) {
    // Turning off does not come back here, since Apply calls the group only for true.
    if (t == &on || !t->IsOn()) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine
