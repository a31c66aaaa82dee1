/*
 * Drives the world's time scale from two buttons and mirrors it in a label. _currentSpeed is the
 * chosen speed, kept apart from the time scale so that a pause can set the latter to zero and
 * Resume can restore it. Clicks change the speed and apply it, while Update picks up a scale set
 * elsewhere.
 */
#include "game/ui/game_speed_controller.h"

#include <cmath>
#include <string>
#include <utility>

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
  // The time scale belongs to the world, so a play starts by setting it to normal.
  SetTimeScale(1.f);
  ShowSpeed();
}

// A pause (time scale 0) keeps the chosen speed.
void GameSpeedController::Update() {
  const float scale = GetWorld().GetTime().TimeScale();
  if (scale <= 0.f || scale == _currentSpeed) return;
  _currentSpeed = scale;
  ShowSpeed();
}

void GameSpeedController::Pause() { SetTimeScale(0.f); }

void GameSpeedController::Resume() { SetTimeScale(_currentSpeed); }

void GameSpeedController::OnSpeedUp() {
  _currentSpeed += _speedStep;
  // Clamped, so a step that doesn't divide the range still ends exactly on the maximum, where
  // ShowSpeed greys the button.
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
  ShowSpeed();
}

void GameSpeedController::ShowSpeed() {
  if (engine::Text* text = _speedText.Get()) {
    // Two decimals only when one would misstate the speed: 1.5 shows as x1.5, but 1.25 gives 12.5
    // tenths and shows as x1.25. The tolerance absorbs float error from repeated steps.
    const bool tenths = std::fabs(_currentSpeed * 10.f - std::round(_currentSpeed * 10.f)) < 1e-3f;
    std::string shown = "x";
    shown += NumberFormat::Custom(_currentSpeed, tenths ? "0.0" : "0.00");
    text->SetText(std::move(shown));
  }
  if (engine::Button* up = _speedUpButton.Get()) up->SetInteractable(_currentSpeed < _maxSpeed);
  if (engine::Button* down = _speedDownButton.Get()) down->SetInteractable(_currentSpeed > 1.f);
}

void GameSpeedController::SetTimeScale(float scale) { GetWorld().GetTime().SetTimeScale(scale); }
