/*
 * Shows the store's current write failure on a label and its plate, looking again on enabling and
 * each frame. The widgets are touched only when the failure differs from the one last drawn.
 */
#include "game/ui/save_failure_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/progression/storage_status.h"

void SaveFailureNotice::Configure(const Setup& setup) {
  _label = setup.label;
  _plate = setup.plate;
  _leadIn = setup.leadIn;
}

std::string SaveFailureNotice::Text(const std::string& leadIn, const std::string& failure) {
  // Without a failure the lead-in is dropped too.
  return failure.empty() ? "" : leadIn + "\n" + failure;
}

// A store that keeps nothing at all is the standing word, over any single refusal.
void SaveFailureNotice::Show() {
  static const std::string keepsNothing = StorageStatus::kText;
  const bool standing = GetWorld().Get<StorageStatus>().keepsNothing;
  const std::string& failure = standing ? keepsNothing : engine::Prefs(GetWorld()).WriteFailure();
  // `_shown` starts empty, so without `_drawn` a first pass with no failure would return here and
  // leave the plate as the scene had it.
  if (_drawn && failure == _shown) return;
  _drawn = true;
  _shown = failure;
  if (engine::Text* label = _label.Get()) label->SetText(standing ? failure : Text(_leadIn, failure));
  if (engine::GameObject* plate = _plate.Get()) plate->SetActive(!failure.empty());
}
