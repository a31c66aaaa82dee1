#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace engine {

// Value 0..1: for a vertical bar 1 is the top, for a horizontal one 0 is the left.
class Scrollbar : public Component {
 public:
  float Value() const { return _value; }
  // Clamped to [0, 1]; raises OnValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // Share of the track the handle covers, 0..1.
  float Size() const { return _size; }
  void SetSize(float size);

  UiAxis Axis() const { return _axis; }
  void SetAxis(UiAxis axis) { _axis = axis; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  void PressAt(const Rect& screenRect, Vec2 screenPoint);

  Callback<float> OnValueChanged;

 private:
  void Apply(float value, bool notify);

  float _value = 0.f;
  float _size = 1.f;
  UiAxis _axis = UiAxis::Vertical;
  bool _interactable = true;
};

}  // namespace engine
