#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Visual;
}

// Tints a set of visuals towards one colour for a moment and gives them back their own colours.
// A flash that starts while one runs keeps the colours of before the first, so hits in quick
// succession never leave a body tinted.
class HitFlash {
 public:
  struct Look {
    engine::Vec4 color{1.f};
    float strength = 0.6f;  // share of the flash colour at the peak
    float duration = 0.25f;  // seconds of game time back to the own colours
  };

  HitFlash() = default;
  explicit HitFlash(Look look) : _look(look) {}

  void SetVisuals(std::vector<engine::Visual*> visuals);
  // The colour of the flashes from the next Start on.
  void SetColor(engine::Vec4 color) { _look.color = color; }
  void Start();
  // Advances by `deltaTime` seconds of game time.
  void Advance(float deltaTime);
  bool IsFlashing() const { return _age >= 0.f; }

 private:
  void Paint(float share);

  struct Part {
    engine::Ref<engine::Visual> visual;
    engine::Vec4 own{1.f};
  };
  Look _look;
  std::vector<Part> _parts;
  float _age = -1.f;
};
