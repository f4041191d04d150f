// The character's velocity: gravity and drag, steering, jumps and bounces.
#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "engine/scene/time.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using enum CharacterState;

// In cells and seconds. With air drag alone a fall would level out only at 40 / 0.2 = 200, so in
// air the speed limit is what caps it.
constexpr float kGravity = 40;
constexpr float kSpeedLimit = 40;
constexpr float kGripDrag = 10;
constexpr float kAirDrag = 0.2f;
constexpr float kAirControl = 0.1f;
constexpr float kConveyorSpeed = 1.2f;

constexpr float kJumpValidDuration = 0.1f;
constexpr int kJumpGraceFrames = 3;
// Applied for 0.08 s in all, this adds 3.36 forwards and 11.76 upwards, before gravity and drag
// take their share.
constexpr Vector2 kMiniJumpForce{42, 147};

// Upwards 12 carries it about 12 * 12 / (2 * 40) = 1.8 cells high without drag; the super factor
// makes that 21 and about 5.5 cells. The sideways part is not scaled.
constexpr Vector2 kBounceVelocity{6, 12};
constexpr float kBounceDownSpeed = -10;
constexpr float kCrouchingBounceSpeed = -0.1f;
constexpr float kSuperBounceFactor = 1.75f;
constexpr float kNoSteeringAfterBounce = 0.28f;
constexpr int kQuietFramesAfterBounce = 5;  // Rattling in a low gap shows one boom, not a cloud of them.

float StrengthOf(BounceType type) { return type == BounceType::Super ? kSuperBounceFactor : 1; }

void FireBoom(BounceType type, Vector2 position) {
  auto& particles = Jellies::Particles();
  particles.FireEffect(type == BounceType::Super ? particles.SuperBoomBounce : particles.BoomBounce, {position, -1});
}

}  // namespace

void JCharacterController::UpdateVelocity() {
  float rest = Time::Delta();
  // The frame is cut into small steps so that drag and jump pushes depend little on the frame
  // rate. The number of steps is bounded: in a very long frame the time beyond them is dropped.
  for (int step = 0; rest > 0 && step < CollisionSystem::VELOCITY_MAX_ITERATIONS; ++step) {
    const float h = std::min(rest, CollisionSystem::VELOCITY_STEP_SIZE);
    rest -= h;
    // This holds for the whole landing frame, so each step starts again from rest.
    if (LandedThisFrame()) collider_.Velocity = {};
    // Action and jump push come before gravity and drag, which therefore already act on the new
    // speed within the same step.
    PerformPendingAction(h);
    if (state_ == Jumping) PushJump(h);
    ApplyVelocityChanges(h);
  }
  const bool carried = Time::Now() >= externalForcesReturn_;
  // Kept apart from Velocity, so drag and the speed limit do not touch what conveyors and
  // platforms add.
  collider_.ExternalVelocity = carried ? ConveyorVelocity() + ride_.CarryVelocity() : Vector2();
}

Vector2 JCharacterController::ConveyorVelocity() const {
  return ShouldApplyConveyorForces() ? glm::clamp(contacts_.conveyor.ToVector2(), -1.f, 1.f) * kConveyorSpeed
                                     : Vector2();
}

// It is not carried off the top of a wall, nor backwards while it dances.
bool JCharacterController::ShouldApplyConveyorForces() const {
  const Vector2i push = contacts_.conveyor;
  if (state_ == SwingingUp || (reachedWallTop_ && push.Y > 0)) return false;
  // A purely vertical push has X = 0, so it does not move a dancer who faces left or right.
  return !isDancing_ || push.X == static_cast<int>(facing_);
}

void JCharacterController::ApplyVelocityChanges(float h) {
  const bool gripping = IsGrounded() || IsClimbing();
  // Neither a climber nor a character winding up for a jump is pulled down.
  const float gravity = IsClimbing() || jump_.windingUp ? 0 : kGravity * gravityMultiplier_;
  // Water doubles the drag for one that has a grip or is winding up, and makes it six times as
  // strong for one that floats free.
  const float water = !isInWater_ ? 1 : gripping || jump_.windingUp ? 2 : 6;
  const Vector2 drag = -collider_.Velocity * ((gripping ? kGripDrag : kAirDrag) * water * h);

  Vector2 velocity = collider_.Velocity - Vector2(0, gravity * h);
  for (const int axis : {0, 1}) {
    // Drag stops; it never turns round.
    const float slowed = velocity[axis] + drag[axis];
    // A speed of 1 with a drag factor of 20 and a step of 0.06 s would come out at -0.2; the
    // change of sign makes it 0.
    velocity[axis] = (slowed > 0) == (velocity[axis] > 0) ? slowed : 0;
  }
  const float limit = kSpeedLimit * gravityMultiplier_;
  // The whole vector is shortened, so the direction is kept: (30, -40) has length 50 and becomes
  // (24, -32) at a limit of 40.
  collider_.Velocity = glm::length(velocity) > limit ? Normalized(velocity) * limit : velocity;
}

// Steering

bool JCharacterController::IsInAir() const {
  // While it winds up a jump it is not in the air yet, so MovementAcceleration gives 0 and
  // steering has no effect.
  return !IsGrounded() && (state_ == Falling || state_ == Flying || (state_ == Jumping && !jump_.windingUp));
}

float JCharacterController::MovementAcceleration() const {
  switch (state_) {
    case Normal:
      if (isDancing_) return isSkipWalkLanded_ ? Blueprint->SkipLandDanceSpeed : Blueprint->DefaultDanceSpeed;
      return isSkipWalkLanded_ ? Blueprint->SkipLandMovementSpeed : Blueprint->DefaultMovementSpeed;
    case Crouching:
      return Blueprint->DefaultCrouchingSpeed;
    case ClimbingWall:
      return Blueprint->DefaultClimbingWallSpeed;
    case ClimbingCeiling:
      return Blueprint->DefaultClimbingRoofSpeed;
    default:
      return IsInAir() ? Blueprint->DefaultMovementSpeed * kAirControl : 0;
  }
}

void JCharacterController::MoveHorizontalDirection(HorizontalDirection direction, float h) {
  const auto sign = static_cast<float>(direction);
  const float push = sign * MovementAcceleration() * h;
  Vector2& velocity = collider_.Velocity;

  if (contacts_.stuck) {
    // Stuck, it can turn but gains no speed.
    SetFacing(direction);
  } else if (state_ == Normal || state_ == Crouching || state_ == ClimbingCeiling) {
    velocity.x += push;
    SetFacing(direction);
  } else if (state_ == ClimbingWall) {
    MoveOnWall(sign, h);
  } else if (state_ == ClimbingObject) {
    HopOffLadder();
  } else if (IsInAir() && Time::Now() >= airControlReturns_) {
    // Turning round in the air takes no time.
    velocity.x = velocity.x * Facing() > 0 ? velocity.x + push : sign;
    // The turn also prepares the next step. Flying right at 3 with left pressed, the first step
    // only slows it a little and turns it; the next finds the speed against the new facing and
    // sets it to 1 to the left.
    SetFacing(direction);
  }
}

// Into the wall is up; away from it is down, and at its foot, away.
void JCharacterController::MoveOnWall(float sign, float h) {
  const float push = sign * MovementAcceleration() * h;
  if (IsGrounded() && sign != Facing()) {
    collider_.Velocity.x += push;
  } else if (MovingForward() && reachedWallTop_) {
    // At the top it stops instead of climbing past the edge.
    collider_.Velocity = {};
  } else {
    // Facing a wall on the left, both factors are negative for a move to the left, so the product
    // is positive and leads up.
    collider_.Velocity.y += Facing() * push;
    isClimbingDown_ = !IsClimbingUp();
  }
}

// Jumps

bool JCharacterController::IsFresh(float requestTime) {
  // The length of the frame is added so that a single slow frame cannot outlast a request: after a
  // frame of 0.2 s, one made in the frame before still counts.
  return Time::Now() - requestTime < Time::Delta() + kJumpValidDuration;
}

// A jump still counts just after the edge.
bool JCharacterController::IsWithinJumpGrace() const {
  // Last grounded in frame 100, it may still jump in frame 103.
  return Time::FrameCount() - lastGroundedFrame_ <= kJumpGraceFrames;
}

bool JCharacterController::ShouldStartSwimJump() const {
  // The second time is when the push of the last jump began. It counts as fresh while that still
  // lies ahead and for a moment afterwards, which keeps strokes from running into each other.
  return !IsHittingHead() && IsFresh(jump_.swimRequestTime) && !IsFresh(jump_.startedTime + Blueprint->JumpDelay);
}

bool JCharacterController::JumpStartedThisFrame() const {
  // A stroke needs its own flag: its start is dated back and so does not equal the present time.
  return jump_.strokeUnheard || (jump_.windingUp && jump_.startedTime == Time::Now());
}

void JCharacterController::UpdateMiniJump() {
  // Blocked at the feet but free at the head means a low step. Walking into it asks for the hop
  // without any press.
  if (IsGrounded() && IsHittingFootSide() && !IsHittingHeadSide() && !IsHittingHead() && MovingForward() &&
      Probes().HitTestMiniJump()) {
    jump_.miniRequestTime = Time::Now();
  }
}

void JCharacterController::StartJump() {
  jump_.windingUp = true;
  jump_.risingSince.reset();
  collider_.Velocity.y = 0;

  if (state_ == ClimbingObject) {
    // There is no wind-up on a ladder.
    jump_.startedTime = jump_.requestTime - Blueprint->JumpDelay;
    jump_.pushLeft =
        kJumpDuration * (std::exchange(jump_.offLadderTop, false) ? Blueprint->JumpFromClimbableTopMultiplier : 1);
    jump_.skipFlight = true;
    jump_.isMini = false;
  } else if (!ShouldStartSwimJump()) {
    jump_.startedTime = Time::Now();
    jump_.pushLeft = kJumpDuration;
    jump_.skipFlight = false;
    // Whichever was asked for last decides; at equal times it is a full jump.
    jump_.isMini = jump_.miniRequestTime > jump_.requestTime;
  }
}

void JCharacterController::StartSwimJump() {
  // The extra thousandth keeps rounding from leaving the start just short of the delay, so the
  // push begins in this frame.
  jump_.startedTime = Time::Now() - Blueprint->JumpDelay - 0.001f;
  jump_.pushLeft = kJumpDuration;
  jump_.skipFlight = true;
  jump_.isMini = false;
  jump_.strokeUnheard = true;
}

void JCharacterController::PushJump(float h) {
  if (Time::Now() - jump_.startedTime < Blueprint->JumpDelay || jump_.pushLeft <= 0) return;
  const Vector2 force = jump_.isMini ? kMiniJumpForce : isInWater_ ? Blueprint->JumpForceInWater : Blueprint->JumpForce;
  // The last step adds only what is left: steps of 0.03 s use 0.03, 0.03 and 0.02 of the 0.08 s,
  // so the total does not depend on the step size.
  collider_.Velocity += force * Vector2(Facing(), 1) * std::min(jump_.pushLeft, h);
  collider_.SetLocalBounds(boxes_.full);
  // The footing must go before ApplyVelocityChanges runs in this step, or the strong drag of the
  // ground would eat the push.
  SetTouching(CollisionState::Foot, false);
  if (!jump_.risingSince) jump_.risingSince = Time::Now();
  jump_.windingUp = false;
  jump_.pushLeft -= h;
}

void JCharacterController::StopJump() {
  jump_.windingUp = false;
  jump_.pushLeft = 0;
  // The requests are cleared too, or a press that is still fresh could start the jump again.
  jump_.startedTime = jump_.requestTime = jump_.miniRequestTime = kLongAgo;
}

void JCharacterController::HopOffLadder() {
  Sounds.Request(CharacterSounds::ClimbToJump);
  jump_.requestTime = Time::Now();
  collider_.Velocity.y = std::max(0.f, collider_.Velocity.y);
}

// Bounces

// `direction` is the way that the character ran into it.
void JCharacterController::BounceOff(const ICollider& springy, Vector2 direction, JellyBehaviour behaviour) {
  const BounceType type = behaviour == JellyBehaviour::SuperBouncy ? BounceType::Super : BounceType::Normal;
  if (direction.x != 0) {
    BounceHorizontal(springy, type);
  } else {
    BounceVertical(/*up=*/direction.y > 0, type);
  }
}

void JCharacterController::BounceHorizontal(const ICollider& springy, BounceType type) {
  // Turned first, because the new velocity uses Facing() and has to lead away from what it hit.
  SetFacing(HorizontalDirection{-static_cast<int>(facing_)});
  if (Time::FrameCount() != bounce_.frame) FireBoom(type, springy.Bounds().Center());
  const float lift = IsCrouching() ? kCrouchingBounceSpeed : kBounceVelocity.y;
  collider_.Velocity = {Facing() * kBounceVelocity.x, StrengthOf(type) * lift};
  airControlReturns_ = Time::Now() + kNoSteeringAfterBounce;
  BounceCommon(type);
}

// Going up it has hit its head, and is sent straight down.
void JCharacterController::BounceVertical(bool up, BounceType type) {
  // The frame is renewed at each bounce, so steady rattling stays quiet. After a bounce in frame
  // 100 with no other since, the next boom can come in frame 106.
  if (Time::FrameCount() - bounce_.frame > kQuietFramesAfterBounce) FireBoom(type, Position());
  if (up) {
    collider_.Velocity = {0, StrengthOf(type) * (IsCrouching() ? kCrouchingBounceSpeed : kBounceDownSpeed)};
  } else {
    const float lift = IsCrouching() ? kCrouchingBounceSpeed : StrengthOf(type) * kBounceVelocity.y;
    collider_.Velocity = {Facing() * kBounceVelocity.x, lift};
  }
  BounceCommon(type);
}

void JCharacterController::BounceCommon(BounceType type) {
  bounce_.type = type;
  // Set last, since both callers compare with the frame of the previous bounce before they show a
  // boom.
  bounce_.frame = Time::FrameCount();
  contacts_.bounced = true;
  // The object may be gone by now, or there may be none, as with a plain jelly.
  if (const auto object = bounce_.object.lock()) object->BounceTrigger();
}

// A bounce in the collision pass comes after that frame's Tick, so the Tick of the next frame is
// the first that can respond to it.
bool JCharacterController::BounceStartedLastFrame() const { return Time::FrameCount() == bounce_.frame + 1; }

}  // namespace kelmo
