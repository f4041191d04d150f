// The character's state machine. Within each state the first rule that holds decides.
#include "characters/character/jcharacter_controller.h"
#include "engine/scene/time.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using enum CharacterState;

constexpr float kWaterGravity = 0.2f;
constexpr float kWaterAnimationSpeed = 0.5f;
constexpr float kFlyingGravity = 0.1f;
constexpr float kRiseBeforeFlying = 0.35f;
constexpr float kFlyingDuration = 0.55f;
constexpr float kSwingingUpDuration = 1.7f;
// So that a held button does not put it straight back on the wall, nor a conveyor straight back into the transport.
constexpr float kNoSteeringOffWall = 0.14f;
constexpr float kNoCarryingAfterTransport = 0.63f;

}  // namespace

// Contacts are gathered first, then the shared values and climbing probes, and only then is one
// rule looked up. UpdateCommonState resets gravity and animation speed every frame, so the
// adjustments after the transition start from fresh values and already apply in the frame in which
// a state is entered.
void JCharacterController::UpdateStates() {
  UpdateCollisionState();
  UpdateCommonState();
  ProbeWhileClimbing();
  TransitionToState(NextState());

  // A stroke during a jump is no change of state, and TransitionToState ignores Jumping after
  // Jumping, so it is started here.
  if (state_ == Jumping && ShouldStartSwimJump()) StartSwimJump();
  // Multiplied rather than assigned, so water still counts: 0.2 * 0.1 gives 0.02.
  if (state_ == Flying) gravityMultiplier_ *= kFlyingGravity;
  if (state_ == ClimbingWall && isClimbingDown_) baseAnimationSpeed_ = -baseAnimationSpeed_;
  if (state_ == SwingingUp) baseAnimationSpeed_ = swingingUpAnimationSpeed_;
}

void JCharacterController::UpdateCommonState() {
  UpdateDanceState();

  const CharacterProbes::Medium medium = Probes().MediumWithin(BodyBox(), contacts_.magicJelly);
  isInWater_ = medium.inWater;
  climbableCenterX_ = medium.climbableCenterX;
  contacts_.magicJelly = medium.magicJelly;
  // The flag stays on once water has set it, so merely leaving the water does not allow flight
  // again.
  jump_.skipFlight |= isInWater_;
  gravityMultiplier_ = isInWater_ ? kWaterGravity : 1;
  baseAnimationSpeed_ = isInWater_ ? kWaterAnimationSpeed : 1;

  // On the ground only the legs collide, which is how it walks into a low gap and finds itself crouching.
  if (IsGrounded() && !IsClimbing()) {
    collider_.SetLocalBounds(boxes_.crouching);
  } else if (IsClimbing() || !IsHittingHead()) {
    // In the air with its head blocked, a character that is not climbing gets neither box. It
    // keeps the one it has, rather than growing into what is above.
    collider_.SetLocalBounds(boxes_.full);
  }

  UpdateMiniJump();
  if (IsHittingHead()) ride_.HandleSquishedByMovingPlatform();
  ride_.UpdateIgnoredColliders();
  if (IsGrounded()) lastGroundedFrame_ = Time::FrameCount();
}

// Works on the state from before the transition, because AfterClimbingWall reads reachedWallTop_
// in the same frame. The first phase of a swing still counts as climbing and is probed sideways,
// as on a wall.
void JCharacterController::ProbeWhileClimbing() {
  if (state_ == ClimbingWall) reachedWallTop_ = Probes().HasReachedWallTop();
  if (state_ == ClimbingCeiling) {
    CheckClimbCollisions({0, 0.5f});
  } else if (IsClimbing() && state_ != ClimbingObject) {
    CheckClimbCollisions({Facing() * 0.5f, 0});
  }
}

// The rules

CharacterState JCharacterController::NextState() {
  switch (state_) {
    case Normal:
      return AfterNormal();
    case Jumping:
      return AfterJumping();
    case Falling:
      return AfterFalling();
    case Flying:
      return AfterFlying();
    case Crouching:
      return AfterCrouching();
    case Punching:
      return !IsGrounded() ? Falling : TimeInState() < kPunchDuration ? Punching : Normal;
    case ClimbingWall:
      return AfterClimbingWall();
    case ClimbingCeiling:
      return contacts_.transport ? Teleporting : ShouldClimbRoof() ? ClimbingCeiling : Falling;
    case SwingingUp:
      return AfterSwingingUp();
    case Teleporting:
      return AfterTeleporting();
    case ClimbingObject:
      return AfterClimbingObject();
  }
  return state_;
}

// A blocked head is tested before missing ground, so a character squeezed in the air crouches
// instead of falling. A jump wins over punching and climbing walls; those two need different
// abilities, so their own order does not matter.
CharacterState JCharacterController::AfterNormal() const {
  if (contacts_.transport) return Teleporting;
  if (IsHittingHead()) return Crouching;
  if (!IsGrounded()) return Falling;
  if (ShouldStartObjectClimbing()) return ClimbingObject;
  if (ShouldStartJump()) return Jumping;
  if (ShouldStartPunching()) return Punching;
  if (ShouldClimbWallFromGround()) return ClimbingWall;
  return Normal;
}

CharacterState JCharacterController::AfterJumping() const {
  if (contacts_.transport) return Teleporting;
  if (contacts_.bounced) return Falling;
  if (ShouldStartFlying()) return Flying;
  if (ShouldClimbRoof()) return ClimbingCeiling;
  if (ShouldClimbWallFromAir()) return ClimbingWall;
  if (ShouldStartObjectClimbing()) return ClimbingObject;
  // The small margin keeps a speed close to zero from ending the jump. Ground contact ends it too,
  // except during the wind-up, when the character has yet to take off.
  if (collider_.Velocity.y < -0.01f || (!jump_.windingUp && IsGrounded())) return Falling;
  return Jumping;
}

CharacterState JCharacterController::AfterFalling() {
  if (ShouldClimbRoof() && !contacts_.bounced) return ClimbingCeiling;
  if (ShouldStartJump() || ShouldStartSwimJump()) return Jumping;
  if (ShouldStartObjectClimbing()) return ClimbingObject;
  if (contacts_.transport) return Teleporting;
  if (IsHittingHead() && Probes().IsTransportAbove()) {
    // Whether it may go up into the transport is left to AfterCrouching, which decides on a later
    // frame.
    switchStateWithoutAnimation_ = true;
    return Crouching;
  }
  // A bounce touches the ground as well, and must not be taken for a landing.
  if (IsGrounded() && !contacts_.bounced) return Normal;
  if (ShouldClimbWallFromAir()) return ClimbingWall;
  return Falling;
}

// Flight goes over to Falling after 0.55 seconds or on a bounce. Falling has no rule back to
// Flying, so a new flight takes another jump.
CharacterState JCharacterController::AfterFlying() const {
  if (contacts_.transport) return Teleporting;
  if (ShouldStartSwimJump()) return Jumping;
  if (IsGrounded()) return Normal;
  return TimeInState() < kFlyingDuration && !contacts_.bounced ? Flying : Falling;
}

CharacterState JCharacterController::AfterCrouching() {
  // It can crawl along under a transport; going up into one takes a jump or a bounce.
  if (contacts_.transport && (contacts_.transport->position.y <= Position().y || HasExitedTeleportUpwards() ||
                              IsFresh(jump_.requestTime) || contacts_.bounced)) {
    exitTeleportUpFrame_ = kManyFramesAgo;
    return Teleporting;
  }
  if (IsHittingHead()) return Crouching;
  return IsGrounded() ? Normal : Falling;
}

CharacterState JCharacterController::AfterClimbingWall() const {
  if (contacts_.transport) return Teleporting;
  if (ShouldClimbRoof()) return ClimbingCeiling;
  if (!ShouldClimbWall()) {
    if (IsGrounded()) return Normal;
    // At the top the wall may no longer count as climbable, and that is not a fall. The climb
    // holds until ShouldStartSwingingUp agrees.
    if (!reachedWallTop_) return Falling;
  }
  return ShouldStartSwingingUp() ? SwingingUp : ClimbingWall;
}

CharacterState JCharacterController::AfterSwingingUp() const {
  // The duration is divided by the speed that the swing started with: 1.7 seconds on land, 1.7 /
  // 0.5 = 3.4 in water. Testing the time first lets a finished swing end in Normal whatever has
  // become of the wall.
  if (TimeInState() >= kSwingingUpDuration / swingingUpAnimationSpeed_) return Normal;
  // Losing the wall or the room breaks off the first phase only; once the collider has been moved
  // over the edge, neither matters.
  return swingingUpSecondPhase_ || (ShouldClimbWall() && Probes().HasRoomToSwingUp()) ? SwingingUp : Falling;
}

CharacterState JCharacterController::AfterTeleporting() {
  if (!wasTeleported_) return Teleporting;
  switchStateWithoutAnimation_ = true;
  return IsHittingHead() ? Crouching : Normal;
}

CharacterState JCharacterController::AfterClimbingObject() const {
  if (contacts_.transport) return Teleporting;
  if (ShouldClimbRoof()) return ClimbingCeiling;
  if (IsJumpRequested()) return IsHittingHead() ? Falling : Jumping;
  if (!climbableCenterX_) return Falling;
  // A climb can begin on the ground, so ground contact ends it only on the way down. Otherwise it
  // could be over as soon as it began.
  return isClimbingDown_ && IsGrounded() ? Normal : ClimbingObject;
}

float JCharacterController::TimeInState() const { return Time::Now() - stateStarted_; }

bool JCharacterController::IsClimbing() const {
  return state_ == ClimbingWall || state_ == ClimbingCeiling || state_ == ClimbingObject ||
         (state_ == SwingingUp && !swingingUpSecondPhase_);
}

bool JCharacterController::ShouldStartObjectClimbing() const {
  return climbableCenterX_ && !IsHittingHead() && pendingAction_.Type == CharacterActionType::ClimbUp;
}

// A step that it can hop onto is left alone.
bool JCharacterController::ShouldStartPunching() const {
  return Blueprint->Ability == CharacterAbility::Punch && MovingForward() && IsGrounded() &&
         contacts_.footSideIsPunchable && (IsHittingHeadSide() || !Probes().HitTestMiniJump());
}

// A jump that has been rising since 2.0 seconds does not fly at 2.3 but does at 2.4. risingSince
// may be empty, so it is tested before it is read.
bool JCharacterController::ShouldStartFlying() const {
  return Blueprint->Ability == CharacterAbility::Fly && !jump_.skipFlight && !jump_.isMini && !IsHittingHead() &&
         jump_.risingSince && Time::Now() - *jump_.risingSince > kRiseBeforeFlying;
}

// From the ground the full side must be blocked. From the air, contact at head height is enough,
// but a probe has to confirm the wall.
bool JCharacterController::ShouldClimbWallFromGround() const {
  return Blueprint->Ability == CharacterAbility::Climb && IsGrounded() &&
         CollisionStateExtensions::IsHittingFullSide(contacts_.sides);
}

bool JCharacterController::ShouldClimbWallFromAir() const {
  return Blueprint->Ability == CharacterAbility::Climb && !IsGrounded() && IsHittingHeadSide() && !IsHittingHead() &&
         Probes().ClimbWallHitTest();
}

bool JCharacterController::ShouldStartSwingingUp() const { return IsClimbingUp() && Probes().HasRoomToSwingUp(); }

bool JCharacterController::ShouldClimbRoof() const {
  return Blueprint->Ability == CharacterAbility::Climb && Probes().CanHangFromRoof();
}

// Changing

void JCharacterController::TransitionToState(CharacterState newState) {
  // Staying in a state neither runs Enter again nor restarts the clock behind TimeInState.
  if (newState == state_) return;
  Enter(newState);
  stateStarted_ = Time::Now();
  // Leave runs last and finds the new state in state_, so it must not undo what Enter has just set
  // up. From Jumping to ClimbingObject, for instance, both of them call StopJump.
  Leave(std::exchange(state_, newState));
}

// The state is still the old one here.
void JCharacterController::Enter(CharacterState newState) {
  switch (newState) {
    case Normal:
      // The jelly that it has landed on looks up to see who that was.
      if (const Vector2 below = Position() - Vector2(0, 0.5f);
          state_ == Falling && collisionRealm_->JellyManager().JellyAtPosition(below)) {
        collisionRealm_->JellyManager().AddEyeAtPositionFollowingCharacter(below, JCharacterId{data_->CharacterID});
      }
      break;
    case Jumping:
      StartJump();
      break;
    case Falling:
      if (state_ == ClimbingWall) airControlReturns_ = Time::Now() + kNoSteeringOffWall;
      drag_->DisarmJump();
      break;
    case Flying:
      // Cuts off what is left of the jump's rise, so that the flight starts level.
      collider_.Velocity.y = 0;
      break;
    case ClimbingWall:
    case ClimbingCeiling:
      GrabHold();
      break;
    case ClimbingObject:
      GrabHold();
      StopJump();
      break;
    case SwingingUp:
      StartSwingingUp();
      break;
    case Teleporting:
      RestartCameraFollow();
      // The contact is read without a check: each rule that leads here from another state has just
      // tested it.
      transporter_.StartTransport(contacts_.transport->position, contacts_.transport->direction);
      wasTeleported_ = false;
      collider_.SetLocalBounds(boxes_.crouching);
      break;
    case Crouching:
    case Punching:
      break;
  }
}

void JCharacterController::Leave(CharacterState oldState) {
  switch (oldState) {
    case Jumping:
      StopJump();
      break;
    case SwingingUp:
      // If the swing breaks off before the main clip starts, a callback left in place could still
      // move the collider later.
      AnimationPlayer.StartedPlayingMain = nullptr;
      break;
    case Teleporting:
      externalForcesReturn_ = Time::Now() + kNoCarryingAfterTransport;
      // An action requested during the ride is dropped, not carried out at the exit.
      pendingAction_ = {};
      break;
    case ClimbingObject:
      UpdateHorizontalDirection();
      break;
    default:
      break;
  }
}

void JCharacterController::GrabHold() {
  collider_.Velocity = {};
  contacts_.conveyor = {};
}

// The intro clip carries the body over the edge; when the main clip takes over, the collider follows.
void JCharacterController::StartSwingingUp() {
  swingingUpSecondPhase_ = false;
  // Enter runs before UpdateStates can negate the speed for climbing down, so this is positive. It
  // is kept for the whole swing, even if the character enters or leaves water midway.
  swingingUpAnimationSpeed_ = baseAnimationSpeed_;
  collider_.Velocity = {};
  AnimationPlayer.StartedPlayingMain = [this] {
    AnimationPlayer.StartedPlayingMain = nullptr;
    swingingUpSecondPhase_ = true;
    collider_.SetPosition(Position() + Probes().SwingUpOffset());
    RestartCameraFollow();
  };
}

}  // namespace kelmo
