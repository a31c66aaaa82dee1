#pragma once
// Timed sequences on C++20 coroutines. A sequence is a member function returning Task; a
// component starts it with StartTask, which runs it at once up to its first wait. Sequences may
// co_await other Tasks (they run inline, as sub-steps) and the waits below.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tasks/coroutine.h"

namespace engine {

class Component;
class TaskScheduler;
struct TaskState;

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = CoroutineHandle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    CoroutineHandle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    TaskState* state = nullptr;
    CoroutineHandle<> continuation;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    SuspendAlways initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Task() = default;
  explicit Task(Handle h) : _handle(h) {}
  Task(Task&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }
  Handle GetHandle() const { return _handle; }

  // Awaiting a Task runs it as a sub-step of the awaiting sequence.
  struct SubTaskAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    CoroutineHandle<> await_suspend(CoroutineHandle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  SubTaskAwaiter operator co_await() const& noexcept { return {_handle}; }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, Frame, Until };

struct TaskState {
  Task root;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  CoroutineHandle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> condition;
  std::uint64_t issuedFrame = 0;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
  // Ends when the scheduler drops the state: handles read it, they do not keep the state.
  Lifetime life;
  const Life& LifeOf() const { return life.Token(); }
};

// A handle a component may keep to stop one of its sequences.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(TaskState& s) : _state(s) {}
  bool Running() const;
  void Stop();

 private:
  Ref<TaskState> _state;
};

namespace detail {
void IssueWait(TaskState* s, WaitKind kind, double seconds, std::function<bool()> cond);
}

struct WaitSecondsAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept {
    detail::IssueWait(h.promise().state, kind, seconds, nullptr);
    h.promise().state->leaf = h;
  }
  void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return !condition || condition(); }
  void await_suspend(Task::Handle h) noexcept {
    detail::IssueWait(h.promise().state, WaitKind::Until, 0.0, std::move(condition));
    h.promise().state->leaf = h;
  }
  void await_resume() const noexcept {}
};

// Resumes on the first frame at which this many seconds of game time have passed.
inline WaitSecondsAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// The same in real (unscaled) time: runs on through a pause.
inline WaitSecondsAwaiter WaitRealSeconds(float seconds) {
  return {WaitKind::RealSeconds, seconds};
}
inline WaitSecondsAwaiter NextFrame() { return {WaitKind::Frame, 0.f}; }
// A condition that already holds costs no frame; otherwise it is tested once per frame, from the
// next frame on. GCC 12 mishandles temporaries
// that own something (a lambda capturing a Ref or shared_ptr) inside a co_await expression:
// give such a condition a name first and pass that.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}

class Time;

// Holds every running sequence of a scene and the delayed calls; resumed once per frame.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : _time(&time) {}
  ~TaskScheduler();

  TaskHandle Start(Component* owner, Task task);
  void StopAll(Component* owner);
  void ResumeDue();

  // A call after `seconds` of game time, dropped if its owner's life ends first.
  void Delay(Life life, float seconds, std::function<void()> call, const void* key = nullptr);
  void CancelDelayed(const void* key);
  void RunDueDelayed();

  std::size_t RunningCount() const;
  std::size_t RunningCount(const Component* owner) const;
  const Time& GetTime() const { return *_time; }

 private:
  friend class TaskHandle;
  void Resume(TaskState& s);
  void Finish(TaskState& s);

  const Time* _time;
  std::vector<std::unique_ptr<TaskState>> _states;
  bool _needsCompaction = false;

  struct Delayed {
    Life life;
    double due;
    std::uint64_t issuedFrame;
    std::function<void()> call;
    const void* key;
    bool cancelled = false;
  };
  std::vector<Delayed> _delayed;
};

}  // namespace engine
