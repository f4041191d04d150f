#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/scene/handle.h"
#include "engine/scene/recycled.h"

namespace kelmo {

class Task;

// A sequence that takes several frames. It does nothing until Component::StartRoutine runs it, or another routine
// awaits it, which then goes on when it has ended. Take parameters by value: a reference or a lambda's capture is
// gone by the second step.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type : Recycled {
    Task* task = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr failure;

    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Frame frame) const noexcept { return frame.promise().caller; }
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return false; }
  Frame await_suspend(Frame caller) const {
    frame_.promise().task = caller.promise().task;
    frame_.promise().caller = caller;
    return frame_;
  }
  void await_resume() const {
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
  }

 private:
  friend class Task;
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

// What a routine can wait for.
struct Wait {
  enum class Phase { AfterTick, EndOfFrame, OtherRoutine };

  Phase phase = Phase::AfterTick;
  float seconds = 0;
  Handle<Task> other;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Frame frame) const;
  void await_resume() const {}
};

// These two resume between the tick and the animation step, in a later frame.
inline Wait NextFrame() { return {}; }
inline Wait Seconds(float gameSeconds) { return {.seconds = gameSeconds}; }

// Resumes when this frame has been drawn; if it already has, when the next one has.
inline Wait EndOfFrame() { return {.phase = Wait::Phase::EndOfFrame}; }

// A started routine. Awaiting it waits for its end, and for ever if it is stopped meanwhile.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Handle<Task> task) : task_(task) {}

  bool IsRunning() const;
  void Stop() const;

  bool await_ready() const { return !IsRunning(); }
  void await_suspend(Routine::Frame frame) const;
  void await_resume() const {}

 private:
  Handle<Task> task_;
};

}  // namespace kelmo
