#pragma once

#include <memory>
#include <vector>

#include "characters/character/jcharacter.h"

namespace kelmo {

class CollisionSystem;
class ICollider;
class MovingPlatform;

// A character's hold on the moving platform under it. The ride is noted in the character's record, and so is saved.
class PlatformRide {
 public:
  using Saved = JCharacter::MovingPlatformPersistentState;

  explicit PlatformRide(ICollider& rider) : rider_(rider) {}

  // To be renewed by every contact; the ride ends a moment after the last.
  void Attach(MovingPlatform& platform, Saved& saved);
  void DetachIfOver(Saved& saved);
  void Detach(Saved& saved);

  // The platform moves on while its rider sleeps out of sight, so waking puts the rider back on top of it.
  void Sleep() { platform_.reset(); }
  void Wake(const Saved& saved, CollisionSystem& system);

  // For a rider whose head is blocked: a board that would crush it lets it fall through for a while.
  void HandleSquishedByMovingPlatform();
  void UpdateIgnoredColliders();
  Vector2 CarryVelocity() const;

 private:
  struct TimedColliderIgnore {
    const ICollider* collider;
    float liftIgnoreTime;
  };

  ICollider& rider_;
  std::weak_ptr<MovingPlatform> platform_;
  float lastOnMovingPlatform_ = -1;
  int becameActiveFrame_ = -1;
  std::vector<TimedColliderIgnore> timedColliderIgnores_;
};

}  // namespace kelmo
