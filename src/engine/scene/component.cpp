/*
 * Turns a component's flags into its lifecycle callbacks. SetEnabled and Retire change a flag,
 * then let Refresh run the wake, enable or disable that is due. The stage holds the lists, the
 * routines and the pending removals.
 */
#include "engine/scene/component.h"

#include "engine/scene/guard.h"
#include "engine/scene/stage.h"

namespace kelmo {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Refresh();
}

void Component::Remove() { Stage::Current().Doom(*this); }

void Component::EnsureStarted() {
  if (!std::exchange(started_, true)) RunCallback([this] { OnStart(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return retired_ ? RoutineHandle() : Stage::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { Stage::Current().Routines().StopAll(*this); }

void Component::Refresh() {
  if (!built_) return;
  if (!retired_ && object_->IsActive() && !std::exchange(awake_, true)) {
    // Listed before it wakes, so that it starts ahead of whatever it makes there.
    Stage::Current().OnEnabled(*this);
    RunCallback([this] { OnWake(); });
  }

  const bool live = enabled_ && !retired_ && object_->IsActive();
  // The new state is recorded before its callback runs, so a SetEnabled inside OnEnable compares
  // against the right value.
  if (live == std::exchange(live_, live)) return;
  if (live) Stage::Current().OnEnabled(*this);
  RunCallback([this, live] { live ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
  if (std::exchange(retired_, true)) return;
  // With retired_ set, a live component gets its OnDisable here, ahead of OnDestroy.
  Refresh();
  StopAllRoutines();
  if (built_) RunCallback([this] { OnDestroy(); });
}

}  // namespace kelmo
