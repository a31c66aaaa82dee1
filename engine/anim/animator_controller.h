#pragma once
// The states an Animator moves between and the transitions that move it. One controller may be
// shared by many animators (every copy of a mob template).
#include <string>
#include <vector>

namespace engine {

// How a renderer moves a model while a state plays, about the animated object's feet.
enum class Pose { Rest, Walk, Strike, Flinch, Fall, Breathe };

class AnimatorController {
 public:
  struct State {
    std::string name{};
    float length = 1.f;  // seconds at playback speed 1
    bool loop = true;
    Pose pose = Pose::Rest;
  };

  // Fires when every condition it names holds: its trigger is set (and is then consumed), its
  // boolean has the given value, and, with `atEnd`, a non-looping state has played to its end.
  // An empty `from` means any state; such a transition never re-enters the state it targets.
  struct Transition {
    std::string from{};
    std::string to{};
    std::string trigger{};
    std::string boolName{};
    bool boolValue = true;
    bool atEnd = false;
  };

  // The first state added is the one an animator starts in.
  AnimatorController& AddState(std::string name, float length, bool loop = true, Pose pose = Pose::Rest);
  AnimatorController& AddTransition(Transition transition);

  const State* FindState(const std::string& name) const;
  const State* DefaultState() const { return _states.empty() ? nullptr : &_states.front(); }
  const std::vector<State>& States() const { return _states; }
  const std::vector<Transition>& Transitions() const { return _transitions; }

 private:
  std::vector<State> _states;
  std::vector<Transition> _transitions;
};

}  // namespace engine
