/*
 * Plays a state machine over a shared, read-only controller. Each step moves the current state's
 * clock by scaled time, then tries transitions from any state before those leaving the current
 * one, and takes the first whose conditions hold. Name, pose and normalized time are looked up
 * through the current index, so without a valid state they fall back to neutral values.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {
// CurrentState() returns a reference, so the no-state answer needs an object that outlives the
// call.
const std::string kNoState;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Triggers and booleans set earlier are kept and can fire transitions of the new controller.
  _state = _controller && !_controller->States().empty() ? 0 : -1;
  _stateTime = 0.f;
}

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(_triggers, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& [n, v] : _bools)
    if (n == name) {
      v = value;
      return;
    }
  _bools.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [n, v] : _bools)
    if (n == name) return v;
  return false;
}

const AnimatorController::State* Animator::CurrentDef() const {
  if (!_controller || _state < 0) return nullptr;
  const auto& states = _controller->States();
  return static_cast<std::size_t>(_state) < states.size() ? &states[static_cast<std::size_t>(_state)]
                                                          : nullptr;
}

const std::string& Animator::CurrentState() const {
  const auto* s = CurrentDef();
  return s ? s->name : kNoState;
}

Pose Animator::CurrentPose() const {
  const auto* s = CurrentDef();
  return s ? s->pose : Pose::Rest;
}

float Animator::NormalizedTime() const {
  const auto* s = CurrentDef();
  if (!s) return 0.f;
  // Avoids dividing by zero: a state without length counts as fully played.
  if (s->length <= 0.f) return 1.f;
  const float n = _stateTime / s->length;
  if (!s->loop) return std::clamp(n, 0.f, 1.f);
  // 2.5 s into a 2 s loop gives 1.25 - 1 = 0.25.
  return n - std::floor(n);
}

void Animator::Update() { Step(GetWorld().GetTime().DeltaTime()); }

void Animator::Step(float deltaTime) {
  // Catches states added after the controller was set, when the index was still -1.
  if (_state < 0 && _controller && !_controller->States().empty()) _state = 0;
  if (!CurrentDef()) return;
  // A negative speed plays backwards and stops at the state's start.
  _stateTime = std::max(0.f, _stateTime + deltaTime * _speed);
  if (!TryTransitions(true)) TryTransitions(false);
}

bool Animator::TryTransitions(bool fromAny) {
  for (const auto& t : _controller->Transitions()) {
    if (t.from.empty() != fromAny) continue;
    if (!fromAny && t.from != CurrentState()) continue;
    // Without this, a boolean left true would re-enter its target on every step and hold its clock
    // at 0.
    if (fromAny && t.to == CurrentState()) continue;
    // The target is checked before the trigger is consumed, so a transition to an unknown state
    // leaves the trigger set.
    if (!Holds(t) || !_controller->FindState(t.to)) continue;
    if (!t.trigger.empty()) ResetTrigger(t.trigger);
    Enter(t.to);
    return true;
  }
  return false;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
  if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
  const auto* s = CurrentDef();
  // Step() has already made sure that a current state exists. A looping state never ends, so
  // `atEnd` blocks its transition for good.
  if (t.atEnd && (s->loop || _stateTime < s->length)) return false;
  return true;
}

void Animator::Enter(const std::string& name) {
  const auto& states = _controller->States();
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) {
      _state = static_cast<int>(i);
      break;
    }
  // Overshoot is dropped: leaving a 1 s state at 1.1 s starts the next at 0, not 0.1.
  _stateTime = 0.f;
}

}  // namespace engine
