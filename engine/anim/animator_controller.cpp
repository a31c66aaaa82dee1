/*
 * Fills a controller through chainable calls and finds states by linear search, the first of equal
 * names winning.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop, Pose pose) {
  // A negative length becomes 0.
  _states.push_back({std::move(name), std::max(length, 0.f), loop, pose});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
  _transitions.push_back(std::move(transition));
  return *this;
}

// The pointer holds only until the next AddState(), which may reallocate the states.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
  for (const State& s : _states)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace engine
