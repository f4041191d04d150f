/*
 * Links a rider to a moving platform and works out the velocity that the platform adds. Contacts
 * renew the link through Attach, DetachIfOver lets it lapse, and Wake finds the platform again
 * from the saved position after Sleep has dropped it. The link is weak, so a platform that is gone
 * simply carries nothing.
 */
#include "characters/character/platform_ride.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/moving_platform.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

// Bridges short gaps in contact: after a last touch at 10.0 seconds, the ride can end only once
// 10.2 has passed.
constexpr float kRideTimeout = 0.2f;
constexpr float kFallThroughDuration = 3;
constexpr float kBoardHeight = 1;  // Of its top above the platform's position.
constexpr int kLiftFrames = 2;

}  // namespace

void PlatformRide::Attach(MovingPlatform& platform, Saved& saved) {
  platform_ = platform.weak_from_this();
  lastOnMovingPlatform_ = Time::Now();
  saved = {true, platform.GetRootObjectPosition()};
}

void PlatformRide::DetachIfOver(Saved& saved) {
  if (Time::Now() - lastOnMovingPlatform_ > kRideTimeout) Detach(saved);
}

void PlatformRide::Detach(Saved& saved) {
  saved.IsOnMovingPlatform = false;
  platform_.reset();
}

void PlatformRide::Wake(const Saved& saved, CollisionSystem& system) {
  // Set even without a saved ride, because CarryVelocity counts its frames from here.
  becameActiveFrame_ = Time::FrameCount();
  if (!saved.IsOnMovingPlatform) return;

  MovingPlatform* found = nullptr;
  system.GridObjectsAtPosition(saved.MovingObjectPosition.Add(Vector2(0.5f)), CollisionLayer::Objects,
                               [&](JellyObject& object) { found = found ? found : object.GetMovingPlatform(); });
  if (!found) return;
  platform_ = found->weak_from_this();
  lastOnMovingPlatform_ = Time::Now();
  rider_.SetPosition(found->PositionAtCurrentProgress() + Vector2(0, kBoardHeight));
  rider_.Velocity = rider_.ExternalVelocity = {};
}

void PlatformRide::HandleSquishedByMovingPlatform() {
  const auto platform = platform_.lock();
  if (!platform || platform->GetVelocity().y <= 0) return;
  timedColliderIgnores_.push_back({&platform->Collider(), Time::Now() + kFallThroughDuration});
  rider_.IgnoreCollider(&platform->Collider());
  platform_.reset();
}

void PlatformRide::UpdateIgnoredColliders() {
  // The test itself lifts the expired ignores, so a collider becomes solid again just as its entry
  // goes.
  std::erase_if(timedColliderIgnores_, [this](const TimedColliderIgnore& ignore) {
    if (ignore.liftIgnoreTime > Time::Now()) return false;
    rider_.StopIgnoreCollider(ignore.collider);
    return true;
  });
}

Vector2 PlatformRide::CarryVelocity() const {
  const auto platform = platform_.lock();
  const int framesAwake = Time::FrameCount() - becameActiveFrame_;
  if (!platform || framesAwake == 0) return {};

  // The board may have risen into a rider that has only just woken.
  const float sunk = kBoardHeight - (rider_.Position().y - platform->Collider().Position().y);
  // Closes the whole gap in one frame: 0.1 sunk at 0.02 seconds a frame gives 5 upwards. A zero
  // frame time gives no lift rather than a division by zero.
  const float lift = framesAwake <= kLiftFrames && sunk > 0 && Time::Delta() > 0 ? sunk / Time::Delta() : 0;
  return platform->GetVelocity() + Vector2(0, lift);
}

}  // namespace kelmo
