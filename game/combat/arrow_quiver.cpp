#include "game/combat/arrow_quiver.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/combat/arrow.h"

void ArrowQuiver::Configure(const Setup& setup) {
  _template = setup.arrowTemplate;
  if (setup.arrowTemplate) setup.arrowTemplate->_quiver = *this;
}

Arrow& ArrowQuiver::Take(engine::Vec3 at) {
  std::erase_if(_idle, [](const engine::Ref<Arrow>& a) { return !a; });
  if (_idle.empty()) {
    Arrow& arrow = GetScene().Instantiate(*_template, at, engine::QuatIdentity());
    arrow._owner = *this;
    return arrow;
  }
  Arrow& arrow = *_idle.back();
  _idle.pop_back();
  // Placed before it shows: whatever hears it appear (its release sound) finds it at the bow.
  arrow.GetTransform().SetPosition(at);
  arrow.GetTransform().SetRotation(engine::QuatIdentity());
  arrow.GetGameObject().SetActive(true);
  return arrow;
}

// Called from the arrow's own flight as it lands; the flight ends as it returns.
void ArrowQuiver::Release(Arrow& arrow) {
  arrow.OnHit.RemoveAll();
  arrow.GetGameObject().SetActive(false);
  _idle.emplace_back(arrow);
}

Arrow& TakeArrow(Arrow& templ, engine::Vec3 at) {
  if (ArrowQuiver* quiver = templ._quiver.Get()) return quiver->Take(at);
  return templ.GetScene().Instantiate(templ, at, engine::QuatIdentity());
}
