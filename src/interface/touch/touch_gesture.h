#pragma once

#include <utility>

#include "interface/touch/ti_touch.h"

namespace kelmo {

// Turns a receiver's touches into something to act on. Gestures call nobody: their owner reads the Pull accessors
// in its own tick. What happened "this frame" stays readable until the touch system's next normal pass.
// Make one with TouchReceiver::AddGesture.
class TouchGesture {
 public:
  // Maps a touch into the gesture's own space. An empty one gives screen pixels.
  using PositionFunc = std::function<Vector2(const TiTouch&)>;

  explicit TouchGesture(const TouchReceiver& receiver) : receiver_(&receiver) {}
  TouchGesture(const TouchGesture&) = delete;
  TouchGesture& operator=(const TouchGesture&) = delete;
  virtual ~TouchGesture() = default;

  // Cancels the touches it holds.
  virtual void Release() = 0;
  virtual void OnUpdateInput(TouchList touches) = 0;
  // Forgets the last frame.
  virtual void Tick() = 0;
  // It will never report anything again, so its receiver can let go of it.
  virtual bool IsSpent() const { return false; }

 protected:
  const TouchReceiver& Receiver() const { return *receiver_; }

  // The first new press that the receiver may have, claimed for it; empty when there is none.
  HeldTouch ClaimPress(TouchList touches, const TiTouch* ignoreTouch = nullptr) const;
  // A busy gesture must not let further presses fall through to what lies beneath.
  void EatOtherPresses(TouchList touches) const;

  static Vector2 Map(const PositionFunc& map, const TiTouch& touch) { return map ? map(touch) : touch.Position; }

 private:
  const TouchReceiver* receiver_;
};

// A short touch that stays in one place.
class TapGesture : public TouchGesture {
 public:
  static constexpr float TAP_DURATION = 0.42f;

  explicit TapGesture(const TouchReceiver& receiver, PositionFunc positionFunc = {})
      : TouchGesture(receiver), positionFunc_(std::move(positionFunc)) {}

  bool PullTap() const { return pendingTap_; }
  Vector2 PullTapPosition() const { return tapPosition_; }

  void Release() override;
  void OnUpdateInput(TouchList touches) override;
  void Tick() override;

 private:
  PositionFunc positionFunc_;
  HeldTouch touch_;
  float touchTime_ = 0;
  Vector2 touchStartPos_;
  Vector2 tapPosition_;
  bool pendingTap_ = false;
};

// A press that counts as a click if the finger lifts while the receiver's condition still holds.
class ButtonGesture : public TouchGesture {
 public:
  using TouchGesture::TouchGesture;

  // A finger is down and still on the button.
  bool PullIsPressed() const;
  // Both mean the click.
  bool PullReleased() const { return pendingRelease_; }
  bool PullPressed() const { return pendingRelease_; }
  // Reports the click only once, even if acting on it stops touch and so freezes the flag.
  bool TakeClick() { return std::exchange(pendingRelease_, false); }

  void Release() override;
  void OnUpdateInput(TouchList touches) override;
  void Tick() override;

 private:
  HeldTouch touch_;
  bool pendingRelease_ = false;
};

// Two fingers at once. Distances are in pixels; the angle between the fingers is seen from the screen's origin.
class PinchGesture : public TouchGesture {
 public:
  using TouchGesture::TouchGesture;

  bool PullIsPinshing() const { return touch1_ && touch2_; }
  bool PullPressed() const { return pendingPress_; }
  bool PullRelease() const { return pendingRelease_; }
  float PullDistance() const { return currentDistance_; }
  float PullAngle() const { return currentAngle_; }
  float PullZoom() const { return currentDistance_ - startDistance_; }
  float PullRotation() const { return currentAngle_ - startAngle_; }

  void Release() override;
  void OnUpdateInput(TouchList touches) override;
  void Tick() override;

 private:
  void UpdateSlot(HeldTouch& slot, const HeldTouch& other, TouchList touches) const;

  HeldTouch touch1_;
  HeldTouch touch2_;
  float currentDistance_ = 0;
  float currentAngle_ = 0;
  float startDistance_ = 0;
  float startAngle_ = 0;
  bool pendingRelease_ = false;
  bool pendingPress_ = false;
};

// Notices a press that meets the receiver's condition, whoever has claimed it, and takes nothing.
class PassthroughGesture : public TouchGesture {
 public:
  using TouchGesture::TouchGesture;

  bool PullTouch() const { return pendingTouch_; }

  void Release() override { pendingTouch_ = false; }
  void OnUpdateInput(TouchList touches) override;
  void Tick() override { pendingTouch_ = false; }

 private:
  bool pendingTouch_ = false;
};

}  // namespace kelmo
