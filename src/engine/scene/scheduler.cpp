/*
 * Runs routines as tasks that remember what they wait for. Awaiting something calls Suspend with
 * the frame to go back to, and Resume later steps the tasks that are due in a phase. A routine
 * that ends also steps those waiting for it. Finished tasks stay listed until the next Resume, so
 * that indices hold while a pass is running.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/guard.h"
#include "engine/scene/time.h"

namespace kelmo {

void Wait::await_suspend(Routine::Frame frame) const { frame.promise().task->Suspend(frame, *this); }

bool RoutineHandle::IsRunning() const { return task_ && !task_->IsOver(); }

void RoutineHandle::Stop() const {
  if (task_) task_->Stop();
}

void RoutineHandle::await_suspend(Routine::Frame frame) const {
  frame.promise().task->Suspend(frame, {.phase = Wait::Phase::OtherRoutine, .other = task_});
}

Task::Task(const Component& host, Routine routine)
    : host_(&host), routine_(std::move(routine)), innermost_(routine_->frame_) {
  // The first wait finds its task through the promise, so this must be set before the routine
  // runs.
  innermost_.promise().task = this;
}

void Task::Stop() {
  if (std::exchange(over_, true)) return;
  // A running frame must not be destroyed under itself; Step frees it once resume has returned.
  if (!running_) routine_.reset();
}

void Task::Suspend(Routine::Frame frame, const Wait& wait) {
  // This may be the frame of a nested routine, and the next step continues right there.
  innermost_ = frame;
  wait_ = wait;
  wakeTime_ = Time::Now() + wait.seconds;
  suspendedInFrame_ = Time::FrameCount();
}

bool Task::IsDue(Wait::Phase phase) const {
  if (over_ || wait_.phase != phase) return false;
  // Apart from the end of a frame, a wait lasts at least until the next frame: one of 0 seconds
  // begun in frame 10 is due in frame 11.
  return phase == Wait::Phase::EndOfFrame || (Time::FrameCount() > suspendedInFrame_ && Time::Now() >= wakeTime_);
}

bool Task::Step() {
  running_ = true;
  innermost_.resume();
  running_ = false;

  // The result and the failure are taken out before the reset below destroys the frame that holds
  // them.
  const bool ended = routine_->frame_.done();
  const std::exception_ptr failure = routine_->frame_.promise().failure;
  over_ = over_ || ended;
  if (over_) routine_.reset();
  if (failure) RunCallback([&] { std::rethrow_exception(failure); });
  return ended;
}

RoutineHandle Scheduler::Start(const Component& host, Routine routine) {
  Task& task = *tasks_.emplace_back(std::make_unique<Task>(host, std::move(routine)));
  // Runs up to the first wait before returning, so the handle may already be over.
  Step(task);
  return RoutineHandle(&task);
}

// The loops below go by index, because any step, even a frame's destruction, may start more routines.

void Scheduler::StopAll(const Component& host) {
  for (size_t i = 0, count = tasks_.size(); i < count; ++i) {
    if (tasks_[i]->host_ == &host) tasks_[i]->Stop();
  }
}

void Scheduler::Resume(Wait::Phase phase) {
  std::erase_if(tasks_, [](const auto& task) { return task->over_; });

  // Decided first, so that a routine that begins to wait during this pass waits for the next.
  for (const auto& task : tasks_) task->due_ = task->IsDue(phase);
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->due_ && !tasks_[i]->over_) Step(*tasks_[i]);
  }
}

void Scheduler::Step(Task& task) {
  if (!task.Step()) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& waiter = *tasks_[i];
    if (!waiter.over_ && waiter.wait_.other == &task) {
      // Cleared first, so that this ending wakes the waiter once. If the waiter ends too, its own
      // waiters follow within the same call.
      waiter.wait_.other = nullptr;
      Step(waiter);
    }
  }
}

}  // namespace kelmo
