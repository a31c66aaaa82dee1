#include "game/ui/game_speed_controller.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/progression/number_format.h"

void GameSpeedController::Configure(const Setup& setup) {
  _speedUpButton = setup.speedUpButton;
  _speedDownButton = setup.speedDownButton;
  _speedText = setup.speedText;
  _speedStep = setup.speedStep;
  _maxSpeed = setup.maxSpeed;
}

void GameSpeedController::Start() {
  if (_speedUpButton) _speedUpButton->OnClick.Add([this] { OnSpeedUp(); }, this);
  if (_speedDownButton) _speedDownButton->OnClick.Add([this] { OnSpeedDown(); }, this);
  SetTimeScale(1.f);
}

// The buttons may outlive this component within the scene.
void GameSpeedController::OnDestroy() {
  if (_speedUpButton) _speedUpButton->OnClick.RemoveOwner(this);
  if (_speedDownButton) _speedDownButton->OnClick.RemoveOwner(this);
}

void GameSpeedController::Pause() { SetTimeScale(0.f); }

void GameSpeedController::Resume() { SetTimeScale(_currentSpeed); }

void GameSpeedController::OnSpeedUp() {
  _currentSpeed += _speedStep;
  if (_currentSpeed > _maxSpeed) _currentSpeed = _maxSpeed;
  ApplySpeed();
}

// The floor is normal speed whatever the scene sets.
void GameSpeedController::OnSpeedDown() {
  _currentSpeed -= _speedStep;
  if (_currentSpeed < 1.f) _currentSpeed = 1.f;
  ApplySpeed();
}

void GameSpeedController::ApplySpeed() {
  SetTimeScale(_currentSpeed);
  if (engine::Text* text = _speedText.Get()) text->SetText(NumberFormat::Format("x{0:0.0}", {_currentSpeed}));
}

void GameSpeedController::SetTimeScale(float scale) { GetWorld().GetTime().SetTimeScale(scale); }
