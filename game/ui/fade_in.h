#pragma once
#include "engine/core/component.h"

// Brings the image on its object in from clear to its own alpha each time the object is shown,
// so what lies beneath (the tower falling at game over) is still seen for a moment.
class FadeIn : public engine::Component {
 public:
  void SetDuration(float seconds) { _duration = seconds; }
  void OnEnable() override;

 private:
  float _duration = 1.2f;
  float _alpha = -1.f;
};
