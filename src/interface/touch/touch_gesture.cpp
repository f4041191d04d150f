/*
 * Turns presses, lifts and cancels into flags that last until the next Tick. Tap and button
 * gestures hold one claimed press and judge it when it ends; a pinch holds two, and the
 * passthrough claims none. Tick also drops cancelled touches, because an input step may not
 * follow.
 */
#include "interface/touch/touch_gesture.h"

#include "engine/scene/time.h"
#include "interface/touch/touch_input_system.h"

namespace kelmo {
namespace {

constexpr float kTapReach = 50;  // Pixels.

float DegreesBetween(Vector2 a, Vector2 b) {
  // Unsigned, from 0 to 180. Rounding can push the dot product just past 1, where acos would give
  // NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(Normalized(a), Normalized(b)), -1.f, 1.f)));
}

}  // namespace

HeldTouch TouchGesture::ClaimPress(TouchList touches, const TiTouch* ignoreTouch) const {
  // A press this receiver has already claimed still qualifies, so several of its gestures can hold
  // the same finger.
  TiTouch* press = TouchInputSystem::FilterTouch(touches, *receiver_, ignoreTouch, TiTouchState::Press, false);
  if (press) press->CurrentReceiver = receiver_;
  return HeldTouch(press);
}

void TouchGesture::EatOtherPresses(TouchList touches) const {
  TouchInputSystem::EatAdditionalTouches(touches, *receiver_, TiTouchState::Press);
}

void TapGesture::Release() {
  touch_.Release();
  pendingTap_ = false;
}

void TapGesture::OnUpdateInput(TouchList touches) {
  if (!touch_) {
    touch_ = ClaimPress(touches);
    if (touch_) {
      touchTime_ = Time::Now();
      touchStartPos_ = touch_->Position;
    }
  } else if (touch_.HasEnded()) {
    // Only the two ends are compared: a finger lifted after 0.3 s, 30 pixels from its start, taps
    // whatever its path. The lost check comes first, as a reused record has another finger's
    // position.
    pendingTap_ = !touch_.IsLost() && Time::Now() - touchTime_ < TAP_DURATION &&
                  glm::distance(touchStartPos_, touch_->Position) < kTapReach;
    if (pendingTap_) tapPosition_ = Map(positionFunc_, *touch_);
    touch_.Drop();
  }
  EatOtherPresses(touches);
}

void TapGesture::Tick() {
  pendingTap_ = false;
  if (touch_.IsLost()) touch_.Drop();
}

bool ButtonGesture::PullIsPressed() const { return touch_ && !touch_.IsLost() && Receiver().Accepts(*touch_); }

void ButtonGesture::Release() {
  touch_.Release();
  pendingRelease_ = false;
}

void ButtonGesture::OnUpdateInput(TouchList touches) {
  if (!touch_) {
    touch_ = ClaimPress(touches);
  } else if (touch_.HasEnded()) {
    // Has to precede Drop(), since PullIsPressed() needs the touch. A cancelled touch or a finger
    // that slid off gives no click.
    pendingRelease_ = PullIsPressed();
    touch_.Drop();
  }
  EatOtherPresses(touches);
}

void ButtonGesture::Tick() {
  pendingRelease_ = false;
  if (touch_.IsLost()) touch_.Drop();
}

void PinchGesture::Release() {
  touch1_.Release();
  touch2_.Release();
  pendingPress_ = pendingRelease_ = false;
}

void PinchGesture::OnUpdateInput(TouchList touches) {
  const bool wasPinching = PullIsPinshing();
  UpdateSlot(touch1_, touch2_, touches);
  UpdateSlot(touch2_, touch1_, touches);
  if (PullIsPinshing()) {
    currentDistance_ = glm::distance(touch1_->Position, touch2_->Position);
    currentAngle_ = DegreesBetween(touch1_->Position, touch2_->Position);
    if (!wasPinching) {
      pendingPress_ = true;
      startDistance_ = currentDistance_;
      startAngle_ = currentAngle_;
    }
  } else if (wasPinching) {
    pendingRelease_ = true;
  }
  EatOtherPresses(touches);
}

// Ignoring the other slot's touch keeps one press from filling both. A slot is either emptied or
// filled in one pass, not both, so swapping a finger ends the pinch first.
void PinchGesture::UpdateSlot(HeldTouch& slot, const HeldTouch& other, TouchList touches) const {
  if (!slot)
    slot = ClaimPress(touches, other.Get());
  else if (slot.HasEnded())
    slot.Drop();
}

void PinchGesture::Tick() {
  // Read before the drops, so that a pinch broken by a cancel reports its release.
  const bool wasPinching = PullIsPinshing();
  for (HeldTouch* slot : {&touch1_, &touch2_})
    if (slot->IsLost()) slot->Drop();
  pendingPress_ = false;
  pendingRelease_ = wasPinching && !PullIsPinshing();
}

void PassthroughGesture::OnUpdateInput(TouchList touches) {
  if (TouchInputSystem::FilterTouch(touches, Receiver(), TiTouchState::Press, true)) pendingTouch_ = true;
}

}  // namespace kelmo
