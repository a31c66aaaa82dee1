#pragma once
#include "engine/core/component.h"

// Loads a scene by build index when the button on its own object is clicked.
class SceneLoadButton : public engine::Component {
 public:
  explicit SceneLoadButton(int buildIndex) : _buildIndex(buildIndex) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _buildIndex;
};
