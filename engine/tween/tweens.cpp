#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

namespace detail {

struct TweenState {
  // Handles follow the state by its life; it ends when the runner drops the state.
  Lifetime life;
  const Life& LifeOf() const { return life.Token(); }
  Life target;
  float duration = 0.f;
  float delay = 0.f;
  Ease ease = kDefaultEase;
  double elapsed = 0.0;  // since creation, delay included; double keeps long runs on time
  bool started = false;
  bool done = false;
  Tweens::Begin begin;
  std::function<void(float)> write;
  std::vector<std::function<void()>> onComplete;

  bool TargetAlive() const { return target && target->alive; }
};

}  // namespace detail

namespace {
// Frame deltas are floats that sum a hair short of round durations; this keeps a 1 s tween at
// 0.1 s frames ending on the tenth frame.
constexpr double kTimeSlack = 1e-5;
}  // namespace

TweenHandle::TweenHandle(detail::TweenState& state) : _state(&state) {}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* s = _state.Get()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* s = _state.Get(); s && !s->started) s->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> handler) {
  if (auto* s = _state.Get(); s && handler) s->onComplete.push_back(std::move(handler));
  return *this;
}

void TweenHandle::Kill() {
  if (auto* s = _state.Get()) s->done = true;
}

bool TweenHandle::IsActive() const {
  const detail::TweenState* s = _state.Get();
  return s && !s->done && s->TargetAlive();
}

Tweens::Tweens(Scene& scene) {
  scene.AddStep(FramePhase::Tweens, [this](float dt) { Step(dt); });
}

Tweens::~Tweens() = default;

TweenHandle Tweens::Start(Life target, float duration, Begin begin) {
  auto state = std::make_unique<detail::TweenState>();
  state->target = std::move(target);
  state->duration = std::max(0.f, duration);
  state->begin = std::move(begin);
  detail::TweenState& started = *state;
  _tweens.push_back(std::move(state));
  return TweenHandle(started);
}

TweenHandle Tweens::Float(Life target, std::function<float()> getter,
                          std::function<void(float)> setter, float to, float duration) {
  return Start(std::move(target), duration,
               [getter = std::move(getter), setter = std::move(setter), to]() {
                 const float from = getter();
                 return std::function<void(float)>([setter, from, to](float t) {
                   setter(t == 1.f ? to : from + (to - from) * t);
                 });
               });
}

void Tweens::Step(float deltaTime) {
  if (deltaTime <= 0.f) return;  // paused
  const std::size_t present = _tweens.size();
  for (std::size_t i = 0; i < present; ++i) {
    // A completion handler may start tweens and grow the vector; the state itself stays put.
    detail::TweenState& tween = *_tweens[i];
    if (!tween.done) Advance(tween, deltaTime);
  }
  std::erase_if(_tweens, [](const std::unique_ptr<detail::TweenState>& t) {
    return t->done || !t->TargetAlive();
  });
}

void Tweens::Advance(detail::TweenState& tween, float deltaTime) {
  if (!tween.TargetAlive()) {
    tween.done = true;
    return;
  }
  tween.elapsed += deltaTime;
  if (!tween.started) {
    if (tween.elapsed + kTimeSlack < tween.delay) return;
    tween.started = true;
    tween.write = tween.begin();
    tween.begin = nullptr;
  }
  const double run = tween.elapsed - tween.delay;
  const bool finished = run + kTimeSlack >= tween.duration;
  const float t = finished ? 1.f : static_cast<float>(run / tween.duration);
  if (tween.write) tween.write(finished ? 1.f : Evaluate(tween.ease, t));
  if (!finished) return;
  tween.done = true;
  auto handlers = std::move(tween.onComplete);
  for (auto& h : handlers) h();
}

}  // namespace engine
