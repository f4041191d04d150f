/*
 * Keeps a receiver's place in the system's queue in step with whether it is active, and passes
 * ticks, input and releases on to its gestures. What the owner asked for is in active_, while
 * listedIn_ tells which queue holds it now, so leaving and sorting go by listedIn_.
 */
#include "interface/touch/touch_receiver.h"

#include <utility>

#include "interface/touch/touch_input_system.h"

namespace kelmo {

TouchReceiver::TouchReceiver(TouchPriority priority, TouchCondition condition, bool autoStart)
    : priority_(priority), condition_(std::move(condition)) {
  if (autoStart) Enable();
}

TouchReceiver::~TouchReceiver() {
  if (listedIn_) listedIn_->RemoveReceiver(*this);
}

void TouchReceiver::SetPriority(TouchPriority priority) {
  priority_ = priority;
  if (listedIn_) listedIn_->SortReceivers();
}

void TouchReceiver::Enable() {
  // A second call stops here, so the receiver is not queued twice.
  if (std::exchange(active_, true)) return;
  TouchInputSystem::system->AddReceiver(*this);
}

void TouchReceiver::Disable() {
  if (!std::exchange(active_, false)) return;
  if (listedIn_) listedIn_->RemoveReceiver(*this);
  ReleaseAll();
}

void TouchReceiver::Tick() {
  for (const auto& gesture : gestures_) gesture->Tick();
  // This ends only the receiver's share in a spent gesture; another holder of the pointer keeps it
  // alive.
  std::erase_if(gestures_, [](const auto& gesture) { return gesture->IsSpent(); });
}

void TouchReceiver::OnInput(TouchList touches) {
  for (const auto& gesture : gestures_) gesture->OnUpdateInput(touches);
}

void TouchReceiver::ReleaseAll() {
  for (const auto& gesture : gestures_) gesture->Release();
}

}  // namespace kelmo
