#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "characters/collision/collider.h"
#include "framework/containers/frame_cached.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class JellyObject;
class MovingObject;
class Realm;

// A board that travels to and fro through its object's cell. It is timed by the world's play time, so two bytes
// (the path and a time slot) are all there is to save. Its object owns it; hold it by weak_from_this().
class MovingPlatform final : public IColliderOwner, public std::enable_shared_from_this<MovingPlatform> {
 public:
  // The path reaches at most this many cells from the object.
  static constexpr int kMaxReach = 3;

  explicit MovingPlatform(JellyObject& rootObject);

  PrimitiveCollider& Collider() override { return collider_; }
  void ColliderMovedToPosition(Vector2 position) override;

  void AddCollider(Realm& realm);
  // The board stops carrying, but goes on moving until PrepareDestroy.
  void RemoveCollider(Realm& realm);
  void PrepareDestroy(Realm& realm);

  void Move();
  // What a rider must add to keep up in this frame, in cells a second.
  Vector2 GetVelocity();

  // Progress runs from 0 to 1 through a cycle: 0 is at the saved end of the path and 0.5 at the other.
  float CurrentProgress() const;
  Vector2 PositionAtProgress(float progress) const;
  Vector2 PositionAtCurrentProgress() const { return PositionAtProgress(CurrentProgress()); }
  Vector2 PositionAtSyncProgress() const { return PositionAtProgress(syncProgress_.value_or(CurrentProgress())); }
  void HardSetPositionToProgress(float progress);

  // Makes the centre of a cell one end of the path, and sets off from there.
  void UpdateNewExtremePoint(Vector2 newPosition);
  // Picks the time slot that is nearest ahead of this progress; the board catches up from there.
  void UpdateTimeslotForProgress(float progress);
  // Holds the board still for one time slot.
  void Delay();
  void StopSyncing() { syncProgress_.reset(); }

  int GetMaxTimeSlots() const;
  Vector2i GetRootObjectPosition() const;
  // The view, if it is loaded.
  MovingObject* GetMovingObject() const;

  void DebugPrint() const;

 private:
  void UpdateCycleMovement();
  Vector2 PlatformPositionAtProgress(float progress) const;
  bool ShouldMove() const;
  Vector2 CalculateVelocity();
  float SyncProgress(float timed);
  void SetTimeslot(int timeslot);

  JellyObject& rootObject_;
  PrimitiveCollider collider_;
  Vector2 currentPosition_;  // Like the path, measured from the object's collider.
  Vector2 reach_;            // From the middle of the path to its saved end.
  float cycleDuration_ = 0;
  bool isFirstFrame_ = true;
  // Riders ask before the board has moved; both must get the same step.
  FrameCached<Vector2> frameLocalVelocity_;
  std::optional<float> syncProgress_;  // What is shown while the board is not yet where its timing says.
  float previousProgress_ = 0;
};

// The platforms of a realm's loaded sections.
class MovingPlatformManager {
 public:
  void AddMovingPlatform(MovingPlatform& platform);
  void RemoveMovingPlatform(MovingPlatform& platform);
  void Update();

 private:
  // Weak, because an object that was picked up stays listed and may never be put down.
  std::vector<std::weak_ptr<MovingPlatform>> movingPlatforms_;
};

}  // namespace kelmo
