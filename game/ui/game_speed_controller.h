#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Lets the player run the play faster, in steps up to a maximum and never slower than normal,
// and pauses and resumes game time. The label shows the speed the play really runs at, set
// from outside too (the command line); a button at its limit is greyed.
class GameSpeedController : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Button* speedUpButton = nullptr;
    engine::Button* speedDownButton = nullptr;
    engine::Text* speedText = nullptr;
    float speedStep = 0.5f;
    float maxSpeed = 2.f;
  };

  void Configure(const Setup& setup);

  void Pause();
  // Back to the chosen speed, not to normal speed.
  void Resume();
  float CurrentSpeed() const { return _currentSpeed; }

  void Start() override;
  void Update() override;

 private:
  void OnSpeedUp();
  void OnSpeedDown();
  void ApplySpeed();
  void ShowSpeed();
  void SetTimeScale(float scale);

  engine::Ref<engine::Button> _speedUpButton;
  engine::Ref<engine::Button> _speedDownButton;
  engine::Ref<engine::Text> _speedText;
  float _speedStep = 0.5f;
  float _maxSpeed = 2.f;
  float _currentSpeed = 1.f;
};
