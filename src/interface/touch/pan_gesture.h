#pragma once

#include "interface/touch/touch_gesture.h"

namespace kelmo {

// Follows one finger from its press to its release. "Raw" positions are screen pixels; the others are mapped.
class PanGesture : public TouchGesture {
 public:
  // Where the dragged thing is. With one, pan positions tell where the thing should be rather than the finger.
  using OffsetFunc = std::function<Vector2()>;

  explicit PanGesture(const TouchReceiver& receiver, PositionFunc positionFunc = {}, OffsetFunc offsetFunc = {})
      : TouchGesture(receiver), positionFunc_(std::move(positionFunc)), offsetFunc_(std::move(offsetFunc)) {}

  virtual bool PullIsPanning() const { return HasTouch(); }
  virtual bool PullPressed() const { return pendingPress_; }
  bool PullReleased() const { return pendingRelease_; }
  // Release() took the touch away.
  bool PullCancel() const { return pendingCancel_; }

  Vector2 PullPanPositions() const { return current_.mapped - startOffset_; }
  Vector2 PullPanStartPositions() const { return start_.mapped; }
  Vector2 PullPreviousPanPosition() const { return previous_.mapped - startOffset_; }
  Vector2 PullTranslation() const { return current_.mapped - previous_.mapped; }

  Vector2 PullRawPanPositions() const { return current_.raw; }
  Vector2 PullRawPanStartPositions() const { return start_.raw; }
  Vector2 PullRawPreviousPanPosition() const { return previous_.raw; }
  Vector2 PullRawTranslation() const { return current_.raw - previous_.raw; }
  // How far the finger is from its press, in squared pixels.
  float SquaredRawDistance() const { return LengthSquared(current_.raw - start_.raw); }

  // When the current or last touch was taken.
  float TouchTime() const { return touchTime_; }
  bool HasTouch() const { return static_cast<bool>(touch_); }
  bool IsActive() const { return HasTouch() || pendingRelease_; }

  // These two move a live touch from one gesture to another. Either touch may be null.
  TiTouch* ReleaseTouch(bool release);
  void TakeTouch(TiTouch* touch);

  // For a gesture that is handed over: it follows its touch to the end and then leaves the receiver.
  void Retire() { retired_ = true; }

  void Release() override;
  void OnUpdateInput(TouchList touches) override;
  void Tick() override;
  bool IsSpent() const override { return retired_ && !IsActive(); }

 protected:
  virtual void StartOn(TiTouch& touch);

 private:
  struct Point {
    Vector2 raw;
    Vector2 mapped;
  };

  Point PointOf(const TiTouch& touch) const { return {touch.Position, Map(positionFunc_, touch)}; }
  void Follow();

  PositionFunc positionFunc_;
  OffsetFunc offsetFunc_;
  HeldTouch touch_;
  float touchTime_ = 0;
  Point start_;
  Point current_;
  Point previous_;
  Vector2 startOffset_;
  bool pendingRelease_ = false;
  bool pendingPress_ = false;
  bool pendingCancel_ = false;
  bool retired_ = false;
};

// A pan whose touch counts as a tap until it is held too long or moves too far.
class PanTapGesture : public PanGesture {
 public:
  PanTapGesture(const TouchReceiver& receiver, float tapDuration, PositionFunc positionFunc = {},
                OffsetFunc offsetFunc = {})
      : PanGesture(receiver, std::move(positionFunc), std::move(offsetFunc)), tapDuration_(tapDuration) {}

  bool IsTap() const { return isTap_; }
  bool PullTapPressed() const { return PanGesture::PullPressed(); }
  bool PullTapReleased() const { return PullReleased() && isTap_; }
  // The touch has just stopped being a tap.
  bool PullPressed() const override { return pendingPanPress_; }
  bool PullIsPanning() const override { return HasTouch() && !isTap_; }
  bool PullPanReleased() const { return PullReleased() && !isTap_; }

  void Release() override;
  void Tick() override;

 private:
  void StartOn(TiTouch& touch) override;

  float tapDuration_;
  bool isTap_ = false;
  bool pendingPanPress_ = false;
};

}  // namespace kelmo
