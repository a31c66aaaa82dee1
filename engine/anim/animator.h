#pragma once
// Animation parameters and the state they select. A renderer poses the model from
// CurrentPose() and NormalizedTime(); game code only sets triggers, booleans and speed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return _controller.get(); }

  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  const std::string& CurrentState() const;
  bool IsInState(const std::string& name) const { return CurrentState() == name; }
  Pose CurrentPose() const;
  // Fraction of the current state played: wraps to [0, 1) for looping states, stops at 1
  // otherwise.
  float NormalizedTime() const;
  // Seconds of clip time spent in the current state (speed applied).
  float StateTime() const { return _stateTime; }

  // Advances clip time by deltaTime × speed, then takes at most one transition.
  void Step(float deltaTime);
  void Update() override;

 private:
  bool Holds(const AnimatorController::Transition& t) const;
  const AnimatorController::State* CurrentDef() const;
  void Enter(const std::string& name);
  bool TryTransitions(bool fromAny);

  std::shared_ptr<const AnimatorController> _controller;
  // An index, not a pointer: the controller may still gain states.
  int _state = -1;
  float _stateTime = 0.f;
  float _speed = 1.f;
  std::vector<std::string> _triggers;
  std::vector<std::pair<std::string, bool>> _bools;
};

}  // namespace engine
