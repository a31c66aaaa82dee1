/*
 * Asks the tower for its aimed mob on every update and places the marker from the answer, keeping
 * no target of its own.
 */
#include "game/tower/target_marker.h"

#include "engine/core/game_object.h"
#include "game/enemies/mob.h"
#include "game/tower/tower.h"

namespace Tower {

void TargetMarker::Configure(const Setup& setup) {
  _tower = setup.tower;
  _marker = setup.marker;
}

void TargetMarker::Update() {
  engine::GameObject* marker = _marker.Get();
  if (!marker) return;
  ::Mob::Mob* mob = _tower ? _tower->AimedAt() : nullptr;
  if (!mob) {
    if (marker->ActiveSelf()) marker->SetActive(false);
    return;
  }
  engine::Vec3 at = mob->Transform().Position();
  // Only x and z follow the mob; the marker keeps its own height.
  at.y = marker->GetTransform().Position().y;
  marker->GetTransform().SetPosition(at);
  if (!marker->ActiveSelf()) marker->SetActive(true);
}

}  // namespace Tower
