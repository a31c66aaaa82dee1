/*
 * Maps a press to a value: FractionAlong turns the point into 0..1, SetNormalizedValue scales that
 * to the range, and Apply clamps, stores and notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float FractionAlong(const Rect& rect, Vec2 screenPoint, UiAxis axis) {
  if (axis == UiAxis::Horizontal) {
    if (rect.width <= 0.f) return 0.f;
    return std::clamp((screenPoint.x - rect.x) / rect.width, 0.f, 1.f);
  }
  if (rect.height <= 0.f) return 0.f;
  // Screen y grows downwards; the value grows upwards.
  return std::clamp((rect.y + rect.height - screenPoint.y) / rect.height, 0.f, 1.f);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
  if (std::isnan(value)) return;
  value = std::clamp(value, _min, _max);
  if (value == _value) return;
  _value = value;
  if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  _min = std::min(min, max);
  _max = std::max(min, max);
  // Clamps the old value into the new range, and notifies if that moved it.
  Apply(_value, true);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (_max <= _min) return 0.f;
  return (_value - _min) / (_max - _min);
}

// In a range of 10 to 20, t = 0.25 gives 12.5.
void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.f, 1.f)); }

void Slider::PressAt(const Rect& screenRect, Vec2 screenPoint) {
  SetNormalizedValue(FractionAlong(screenRect, screenPoint, _axis));
}

}  // namespace engine
