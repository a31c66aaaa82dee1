#pragma once
// Tweens: values driven from where they stand when the tween starts to a target over a duration
// of game time. They run whether or not their target is active, stop while the game is paused
// and vanish without a word when their target is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class Scene;

namespace detail {
struct TweenState;
}

// A caller's grip on one tween; harmless once the tween has ended. Settings made after the tween
// started (delay) have no effect.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(detail::TweenState& state);

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Handlers run in the order added, once, when the tween reaches its end; never after a kill or
  // the target's destruction.
  TweenHandle& OnComplete(std::function<void()> handler);
  void Kill();
  // Waiting out its delay or running.
  bool IsActive() const;

 private:
  Ref<detail::TweenState> _state;
};

// The per-scene tween runner: scene.Get<Tweens>().
class Tweens {
 public:
  // Called once when the tween starts (after its delay) to read the start value; returns the
  // writer of eased progress (0..1, beyond for overshooting curves, exactly 1 at the end).
  using Begin = std::function<std::function<void(float)>()>;

  explicit Tweens(Scene& scene);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // `target` is the life of the object written to; the tween dies with it.
  TweenHandle Start(Life target, float duration, Begin begin);
  TweenHandle Float(Life target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);

  // Tweens created during a step begin with the next one; the later-created tween writes last.
  void Step(float deltaTime);
  std::size_t ActiveCount() const { return _tweens.size(); }

 private:
  void Advance(detail::TweenState& tween, float deltaTime);

  std::vector<std::unique_ptr<detail::TweenState>> _tweens;
};

}  // namespace engine
