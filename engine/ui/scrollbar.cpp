/*
 * Keeps a value and a handle size, both within 0..1. The value setters and PressAt end in Apply,
 * which ignores NaN and unchanged values.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Scrollbar::SetValue(float value) { Apply(value, true); }

void Scrollbar::SetValueWithoutNotify(float value) { Apply(value, false); }

void Scrollbar::Apply(float value, bool notify) {
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.f, 1.f);
  if (value == _value) return;
  // Stored before raising, so a listener that reads Value() gets the new one.
  _value = value;
  if (notify) OnValueChanged.Raise(_value);
}

void Scrollbar::SetSize(float size) {
  if (!std::isnan(size)) _size = std::clamp(size, 0.f, 1.f);
}

void Scrollbar::PressAt(const Rect& screenRect, Vec2 screenPoint) {
  SetValue(FractionAlong(screenRect, screenPoint, _axis));
}

}  // namespace engine
