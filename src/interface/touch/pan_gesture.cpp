/*
 * Stores a touch's start, current and previous points, from which the accessors work out positions
 * and movement. Input steps move the points and raise the pending flags. Tick clears the flags, so
 * it has to run before the frame's input. The tap variant builds on this and decides in its own
 * Tick when a touch becomes a pan.
 */
#include "interface/touch/pan_gesture.h"

#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kPanSquareThreshold = 20 * 20;  // Pixels.

}  // namespace

// A lost touch comes back as null, since its record may already stand for another finger.
TiTouch* PanGesture::ReleaseTouch(bool release) {
  TiTouch* touch = touch_.IsLost() ? nullptr : touch_.Get();
  touch_.Drop();
  if (release) pendingRelease_ = true;
  return touch;
}

void PanGesture::TakeTouch(TiTouch* touch) {
  if (touch_) Release();
  if (touch) StartOn(*touch);
}

void PanGesture::Release() {
  // Asked before the touch is let go, as IsActive() would otherwise miss it.
  if (IsActive()) pendingCancel_ = true;
  touch_.Release();
  pendingPress_ = pendingRelease_ = false;
}

void PanGesture::OnUpdateInput(TouchList touches) {
  if (touch_) {
    Follow();
  } else if (!retired_) {
    if (const HeldTouch press = ClaimPress(touches)) StartOn(*press);
  }
  EatOtherPresses(touches);
}

void PanGesture::Tick() {
  pendingRelease_ = pendingPress_ = pendingCancel_ = false;
  // No input step follows a cancel unless some other finger is down.
  if (touch_.IsLost()) Follow();
}

void PanGesture::StartOn(TiTouch& touch) {
  touch_ = HeldTouch(&touch);
  touch.CurrentReceiver = &Receiver();
  touchTime_ = Time::Now();
  start_ = current_ = previous_ = PointOf(touch);
  startOffset_ = offsetFunc_ ? start_.mapped - offsetFunc_() : Vector2(0);
  pendingPress_ = true;
}

void PanGesture::Follow() {
  previous_ = current_;
  if (!touch_.IsLost()) current_ = PointOf(*touch_);
  if (touch_.HasEnded()) {
    touch_.Drop();
    pendingRelease_ = true;
  }
}

void PanTapGesture::Release() {
  PanGesture::Release();
  pendingPanPress_ = false;
}

void PanTapGesture::Tick() {
  PanGesture::Tick();
  // Both limits are strict: a move of 12 by 16 pixels gives 144 + 256 = 400 and ends the tap.
  const bool couldBeTap = Time::Now() - TouchTime() < tapDuration_ && SquaredRawDistance() < kPanSquareThreshold;
  pendingPanPress_ = HasTouch() && isTap_ && !couldBeTap;
  if (pendingPanPress_) isTap_ = false;
}

void PanTapGesture::StartOn(TiTouch& touch) {
  PanGesture::StartOn(touch);
  isTap_ = true;
}

}  // namespace kelmo
