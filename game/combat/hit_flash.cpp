/*
 * A flash starts at its peak and fades as Advance adds time; an age of -1 means none is running.
 */
#include "game/combat/hit_flash.h"

#include <glm/common.hpp>

#include "engine/services/visual.h"

void HitFlash::SetVisuals(std::vector<engine::Visual*> visuals) {
  // A visual may be in both lists, so its own colour must be back before it is recorded again.
  if (IsFlashing()) Paint(0.f);
  _parts.clear();
  _age = -1.f;
  for (engine::Visual* v : visuals)
    if (v) _parts.push_back({engine::Ref<engine::Visual>(v), v->Color()});
}

void HitFlash::Start() {
  if (!IsFlashing())
    for (Part& p : _parts)
      if (engine::Visual* v = p.visual.Get()) p.own = v->Color();
  _age = 0.f;
  Paint(1.f);
}

void HitFlash::Advance(float deltaTime) {
  if (!IsFlashing()) return;
  _age += deltaTime;
  if (_age >= _look.duration) {
    Paint(0.f);
    _age = -1.f;
    return;
  }
  const float left = 1.f - _age / _look.duration;
  // Squaring makes the fade quick at first: halfway through, only 0.25 of the peak is left.
  Paint(left * left);
}

void HitFlash::Paint(float share) {
  const float k = share * _look.strength;
  for (const Part& p : _parts)
    if (engine::Visual* v = p.visual.Get()) {
      engine::Vec4 c = glm::mix(p.own, _look.color, k);
      c.a = p.own.a;
      v->SetColor(c);
    }
}
