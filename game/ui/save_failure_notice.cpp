#include "game/ui/save_failure_notice.h"

#include "engine/core/game_object.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"

void SaveFailureNotice::Configure(engine::Text& label, engine::GameObject* plate, std::string leadIn) {
  _label = label;
  _plate = plate;
  _leadIn = std::move(leadIn);
}

std::string SaveFailureNotice::Text(const std::string& leadIn, const std::string& failure) {
  return failure.empty() ? "" : leadIn + "\n" + failure;
}

void SaveFailureNotice::Show() {
  const std::string& failure = engine::Prefs().WriteFailure();
  if (_drawn && failure == _shown) return;
  _drawn = true;
  _shown = failure;
  if (engine::Text* label = _label.Get()) label->SetText(Text(_leadIn, failure));
  if (engine::GameObject* plate = _plate.Get()) plate->SetActive(!failure.empty());
}
