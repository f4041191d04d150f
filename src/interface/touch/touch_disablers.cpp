/*
 * Stops and restarts the current scene's touch system from component callbacks, doing nothing
 * between scenes.
 */
#include "interface/touch/touch_disablers.h"

#include "interface/touch/touch_input_system.h"

namespace kelmo {
namespace {

void SetTouchStopped(bool stopped) {
  TouchInputSystem* touch = TouchInputSystem::system;
  if (!touch) return;
  if (stopped)
    touch->Deactivate();
  else
    touch->Reactivate();
}

}  // namespace

void DisableTouchSystemOnActivate::OnEnable() { SetTouchStopped(true); }
void DisableTouchSystemOnActivate::OnDisable() { SetTouchStopped(false); }

void UITouchDisabler::OnPointerEnter() {
  if (!std::exchange(pointerInside_, true)) SetTouchStopped(true);
}

void UITouchDisabler::OnPointerExit() {
  // OnDisable also lands here; with no pointer inside, it must not restart touch that something
  // else stopped.
  if (std::exchange(pointerInside_, false)) SetTouchStopped(false);
}

}  // namespace kelmo
