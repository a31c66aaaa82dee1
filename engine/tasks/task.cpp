/*
 * Runs coroutine sequences and delayed calls against the game's clocks. Start runs a sequence up
 * to its first suspension, IssueWait records what it waits for, and ResumeDue continues it in a
 * later frame once that is met. Finish destroys the coroutine frames at once, but the TaskState
 * stays listed until the end of ResumeDue, so loops over the list keep their footing. Delayed
 * calls have their own list, run by RunDueDelayed.
 */
#include "engine/tasks/task.h"

#include <cstdio>
#include <exception>

#include "engine/core/component.h"
#include "engine/time/time.h"

namespace engine {

// A coroutine with a continuation passes control straight to it. Without one, the state is marked
// finished and the no-op handle returns control to whoever called resume.
CoroutineHandle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) return c;
  if (h.promise().state) h.promise().state->finished = true;
  return NoopCoroutine();
}

void Task::promise_type::unhandled_exception() noexcept {
  std::fputs("spirehold: exception escaped a timed sequence\n", stderr);
  std::terminate();
}

bool TaskHandle::Running() const {
  const TaskState* s = _state.Get();
  return s && !s->finished && !s->cancelled;
}

void TaskHandle::Stop() {
  if (TaskState* s = _state.Get()) {
    if (s->finished || s->cancelled) return;
    s->cancelled = true;
    // A sequence that is executing cannot have its frame destroyed under it. It is only marked,
    // and Resume finishes it once control comes back.
    if (!s->running) s->scheduler->Finish(*s);
  }
}

namespace detail {
void IssueWait(TaskState* s, WaitKind kind, double seconds, std::function<bool()> cond) {
  const Time& t = s->scheduler->GetTime();
  s->wait = kind;
  s->issuedFrame = t.FrameCount();
  s->condition = std::move(cond);
  // The deadline is absolute: a wait of 2 seconds issued at game time 10 is due at 12.
  if (kind == WaitKind::Seconds) s->until = t.GameTime() + seconds;
  if (kind == WaitKind::RealSeconds) s->until = t.RealTimeSinceStartup() + seconds;
}
}  // namespace detail

TaskScheduler::~TaskScheduler() {
  for (auto& s : _states) {
    // Marked before the frames go, so a local's destructor that calls Stop on this sequence
    // returns early and does not reach Finish.
    s->cancelled = true;
    s->root = Task();
  }
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
  if (!task.Valid()) return {};
  // Each state has its own allocation because the promise keeps its address, which must hold when
  // the vector grows.
  _states.push_back(std::make_unique<TaskState>());
  TaskState& s = *_states.back();
  s.root = std::move(task);
  s.owner = owner;
  s.scheduler = this;
  s.root.GetHandle().promise().state = &s;
  s.leaf = s.root.GetHandle();
  // The handle first, while `s` is surely alive: the first resume may end it.
  TaskHandle handle(s);
  Resume(s);
  return handle;
}

void TaskScheduler::Resume(TaskState& s) {
  // Cleared before resuming, so that a wait issued by the body is not overwritten. A state left at
  // None is never due.
  s.wait = WaitKind::None;
  s.condition = nullptr;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.cancelled || s.finished || s.root.Done()) Finish(s);
}

void TaskScheduler::Finish(TaskState& s) {
  s.finished = true;
  s.root = Task();  // destroys the whole chain of frames
  _needsCompaction = true;
}

void TaskScheduler::StopAll(Component* owner) {
  for (auto& s : _states) {
    if (s->owner != owner || s->finished || s->cancelled) continue;
    s->cancelled = true;
    // A sequence that stops its own owner ends when it next suspends.
    if (!s->running) Finish(*s);
  }
}

void TaskScheduler::ResumeDue() {
  const std::uint64_t frame = _time->FrameCount();
  const double now = _time->GameTime();
  const double real = _time->RealTimeSinceStartup();
  // Sequences may start others while this loop runs. The fixed count leaves those for a later
  // call, and indexing survives a reallocation of the vector.
  const std::size_t present = _states.size();
  for (std::size_t i = 0; i < present; ++i) {
    TaskState& s = *_states[i];
    // A wait issued in frame 10 is first looked at in frame 11, even if it was for 0 seconds.
    if (s.finished || s.cancelled || s.running || s.issuedFrame >= frame) continue;
    bool due = false;
    switch (s.wait) {
      case WaitKind::Seconds: due = now >= s.until; break;
      case WaitKind::RealSeconds: due = real >= s.until; break;
      case WaitKind::Frame: due = true; break;
      case WaitKind::Until: due = !s.condition || s.condition(); break;
      case WaitKind::None: break;
    }
    // The condition just called may have stopped this very sequence, so the flag is tested again.
    if (due && !s.cancelled) Resume(*_states[i]);
  }
  if (_needsCompaction) {
    std::erase_if(_states, [](const std::unique_ptr<TaskState>& s) { return s->finished || s->cancelled; });
    _needsCompaction = false;
  }
}

std::size_t TaskScheduler::RunningCount() const {
  std::size_t n = 0;
  for (auto& s : _states) n += (!s->finished && !s->cancelled) ? 1 : 0;
  return n;
}

std::size_t TaskScheduler::RunningCount(const Component* owner) const {
  std::size_t n = 0;
  for (auto& s : _states) n += (s->owner == owner && !s->finished && !s->cancelled) ? 1 : 0;
  return n;
}

void TaskScheduler::Delay(Life life, float seconds, std::function<void()> call, const void* key) {
  _delayed.push_back(Delayed{std::move(life), _time->GameTime() + seconds, _time->FrameCount(),
                             std::move(call), key});
}

void TaskScheduler::CancelDelayed(const void* key) {
  // Only marks entries, since a delayed call may cancel others while RunDueDelayed is walking the
  // list.
  for (auto& d : _delayed)
    if (d.key == key) d.cancelled = true;
}

void TaskScheduler::RunDueDelayed() {
  const std::uint64_t frame = _time->FrameCount();
  const double now = _time->GameTime();
  const std::size_t present = _delayed.size();
  for (std::size_t i = 0; i < present; ++i) {
    if (_delayed[i].cancelled || _delayed[i].issuedFrame >= frame || now < _delayed[i].due) continue;
    // Marked before the call, so it runs once at most; if its life has ended, it is dropped
    // without running.
    _delayed[i].cancelled = true;
    if (!_delayed[i].life || !_delayed[i].life->alive) continue;
    // Moved out first because the call may add delays, and a growing vector would relocate the
    // function while it executes.
    auto call = std::move(_delayed[i].call);
    call();
  }
  std::erase_if(_delayed, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace engine
