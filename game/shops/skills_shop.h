#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace engine {
class RectTransform;
}

namespace SkillsShop {

// The sliding panel of the skills shop; the main menu opens and closes it.
class SkillsShop : public engine::Component {
 public:
  static constexpr float kDefaultClosedPosition = 3000.f;
  static constexpr float kSlideSeconds = 0.3f;

  // Scene data.
  struct Setup {
    engine::RectTransform* anchor = nullptr;
    float openPosition = 0.f;
    float closedPosition = kDefaultClosedPosition;
  };

  void Configure(const Setup& setup);

  void Start() override;
  void OpenShop();
  void CloseShop();

 private:
  void SlideTo(float y);

  engine::Ref<engine::RectTransform> _anchor;
  engine::TweenHandle _slide;
  float _closedPosition = kDefaultClosedPosition;
  float _openPosition = 0.f;
};

}  // namespace SkillsShop
