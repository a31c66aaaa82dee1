#pragma once
// Starts the social network's SDK when its object is created and reports app activation to it.
#include "engine/core/engine.h"

class AnalyticsInitializer : public engine::Component {
 public:
  void Awake() override;

 private:
  void OnInitComplete();
};
