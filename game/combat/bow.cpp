/*
 * Turns a tension into the index of the one stage object to show.
 */
#include "game/combat/bow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

void Bow::SetTension(float value) {
  _tension = std::clamp(value, 0.f, 1.f);
  if (frames.empty()) return;
  // With 5 frames, 0.6 gives 2.4 and shows index 2.
  const float stage = _tension * static_cast<float>(frames.size() - 1);
  const auto shown = static_cast<std::size_t>(std::nearbyint(stage));
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (engine::GameObject* frame = frames[i].Get()) frame->SetActive(i == shown);
}
