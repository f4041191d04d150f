#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/routine.h"

namespace kelmo {

class Component;

// A started routine, with whatever it is waiting for.
class Task final : public Tracked, public Recycled {
 public:
  Task(const Component& host, Routine routine);

  bool IsOver() const { return over_; }

  // A task that is stopped while it runs goes on to its next wait, and is freed there.
  void Stop();

  void Suspend(Routine::Frame frame, const Wait& wait);

 private:
  friend class Scheduler;

  bool IsDue(Wait::Phase phase) const;

  // Answers whether the routine ran to its end.
  bool Step();

  const Component* host_;
  std::optional<Routine> routine_;
  Routine::Frame innermost_;
  Wait wait_;
  float wakeTime_ = 0;
  int suspendedInFrame_ = 0;
  bool due_ = false;
  bool running_ = false;
  bool over_ = false;
};

// Owns all the started routines and resumes them, in the order they were started.
class Scheduler {
 public:
  RoutineHandle Start(const Component& host, Routine routine);
  void StopAll(const Component& host);
  void Resume(Wait::Phase phase);

 private:
  void Step(Task& task);

  std::vector<std::unique_ptr<Task>> tasks_;
};

}  // namespace kelmo
