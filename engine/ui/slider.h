#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

struct Rect;

// Which way a slider or scrollbar grows: left to right, or bottom to top.
enum class UiAxis { Horizontal, Vertical };

// Fraction of `rect` (screen pixels, y down) at which `screenPoint` lies along `axis`, 0..1.
float FractionAlong(const Rect& rect, Vec2 screenPoint, UiAxis axis);

class Slider : public Component {
 public:
  float Value() const { return _value; }
  // Clamped to [MinValue, MaxValue]; raises OnValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  // A reversed range is put in order; the value is clamped into the new range.
  void SetRange(float min, float max);
  // Position of the value within the range, 0..1 (what a renderer fills).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  UiAxis Axis() const { return _axis; }
  void SetAxis(UiAxis axis) { _axis = axis; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  // A press at a point of the slider's screen rectangle sets the value there.
  void PressAt(const Rect& screenRect, Vec2 screenPoint);

  Callback<float> OnValueChanged;

 private:
  void Apply(float value, bool notify);

  float _value = 0.f;
  float _min = 0.f;
  float _max = 1.f;
  UiAxis _axis = UiAxis::Horizontal;
  bool _interactable = true;
};

}  // namespace engine
