#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/math/bounds.h"
#include "interface/layout/sphere.h"

namespace kelmo {

class Camera;
class HitShape;
class TouchReceiver;

enum class TiTouchState {
  Press,    // The first frame.
  Hold,     // Every later frame, moving or not.
  Release,  // The finger has lifted.
  Cancel,   // The game took the touch away.
};

// One touch as the game sees it. Its source uses the record again for later touches.
class TiTouch {
 public:
  int Index = 0;                                   // The device's finger id.
  Vector2 Position;                                // Pixels from the bottom left.
  const TouchReceiver* CurrentReceiver = nullptr;  // Who has claimed it.
  TiTouchState State = TiTouchState::Release;

  bool IsPressed() const { return State == TiTouchState::Press; }
  bool IsHold() const { return State == TiTouchState::Hold; }
  bool IsReleased() const { return State == TiTouchState::Release; }
  bool IsCanceled() const { return State == TiTouchState::Cancel; }

  // Makes the record stand for a new, unclaimed touch.
  void Begin();
  void Cancel();
  // Tells apart the touches that the record has stood for.
  std::uint32_t Generation() const { return generation_; }

  // A null camera means the main camera.
  Ray ToRay(const Camera* camera = nullptr) const;
  Vector2 WorldPoint(const Camera* camera = nullptr) const;
  bool HitTest(const HitShape& shape, const Camera* camera = nullptr) const;
  bool HitTest(const Rect& box, const Camera* camera = nullptr) const;  // Edges count.
  bool HitTest(const Sphere& sphere, const Camera* camera = nullptr) const;
  bool HitTest(const Bounds& bounds, const Camera* camera = nullptr) const;  // Depth plays no part.
  Vector3 PositionsAtDepth(float depth, const Camera* camera = nullptr) const;

 private:
  std::uint32_t generation_ = 0;
};

// The touches of one frame.
using TouchList = std::span<TiTouch* const>;

// Decides whether a touch is meant for a receiver. An empty one accepts every touch.
using TouchCondition = std::function<bool(const TiTouch&)>;

// A gesture's grip on a touch, which notices when the record has moved on to another finger.
class HeldTouch {
 public:
  HeldTouch() = default;
  explicit HeldTouch(TiTouch* touch) : touch_(touch), generation_(touch ? touch->Generation() : 0) {}

  explicit operator bool() const { return touch_ != nullptr; }
  TiTouch& operator*() const { return *touch_; }
  TiTouch* operator->() const { return touch_; }
  TiTouch* Get() const { return touch_; }

  // Cancelled, or reused since: the record no longer tells of this touch.
  bool IsLost() const { return touch_ && (touch_->IsCanceled() || touch_->Generation() != generation_); }
  bool HasEnded() const { return touch_ && (touch_->IsReleased() || IsLost()); }

  // Lets go, leaving the touch alive.
  void Drop() { touch_ = nullptr; }
  // Lets go and cancels the touch: its finger does nothing more until it is lifted.
  void Release();

 private:
  TiTouch* touch_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace kelmo
