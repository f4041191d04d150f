// What the player asks of the character, what it does to the world, and its way into and out of a transport.
#include "characters/character/jcharacter_controller.h"
#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "engine/scene/time.h"
#include "framework/values/rect_extensions.h"
#include "interface/tutorial/tutorial_manager.h"
#include "world/effects/particle_effect.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"
#include "world/jelly/magic_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

using Action = CharacterActionType;

// A held button is offered a new stroke once more than this has passed, and OnContextActionStopped
// backdates the last stroke by the same amount. After a stroke at 10.0 s a held button waits until
// past 10.4 s; let go at 10.1 s, the time becomes 9.6 s and the next stroke is on offer at once.
constexpr float kTimeBetweenStrokes = 0.4f;
constexpr float kLowPunchTime = 0.2f;
constexpr float kHighPunchTime = 0.4f;
constexpr Vector2 kHopOutOfTransport{4, 10};

}  // namespace

void JCharacterController::PerformAction(CharacterAction action) {
  Jellies::TutorialManager().SetInteractedWithCharacter();
  // Nothing is queued: a newer request replaces the pending one unless the pending one outranks
  // it.
  if (!pendingAction_.IsHigherPriorityThan(action)) pendingAction_ = action;
}

// Tapping swims faster than holding.
void JCharacterController::OnContextActionStopped() { jump_.swimRequestTime -= kTimeBetweenStrokes; }

bool JCharacterController::MovingForward() const {
  return (pendingAction_.Type == Action::MoveLeft && facing_ == HorizontalDirection::Left) ||
         (pendingAction_.Type == Action::MoveRight && facing_ == HorizontalDirection::Right);
}

bool JCharacterController::IsNewMoveRequested() const {
  const Action action = pendingAction_.Type;
  // Compared with the action of the last Tick, so a held direction counts once, while going
  // straight from left to right counts again.
  return (action == Action::MoveLeft || action == Action::MoveRight) && action != previous_.action;
}

// The order decides. A climbable within reach comes before letting go of a wall or ceiling, and
// water comes before jumping, so in water the answer is Swim or nothing, not Jump.
CharacterActionType JCharacterController::GetContextualActionType() const {
  using enum CharacterState;
  if (state_ == Punching || state_ == SwingingUp || wasTeleported_) return Action::None;
  if (climbableCenterX_ && Probes().CanClimbOn(BodyBox()) && !ShouldClimbRoof()) return Action::ClimbUp;
  if (state_ == ClimbingWall || state_ == ClimbingCeiling) return Action::Drop;
  if (isInWater_) return Time::Now() - jump_.swimRequestTime > kTimeBetweenStrokes ? Action::Swim : Action::None;
  return state_ != Falling || IsWithinJumpGrace() ? Action::Jump : Action::None;
}

// In every step of the frame's movement.
void JCharacterController::PerformPendingAction(float h) {
  switch (pendingAction_.Type) {
    case Action::None:
      break;
    case Action::MoveLeft:
      MoveHorizontalDirection(HorizontalDirection::Left, h);
      break;
    case Action::MoveRight:
      MoveHorizontalDirection(HorizontalDirection::Right, h);
      break;
    case Action::Jump:
      // Only the time is noted. ShouldStartJump reads it while it is fresh, so a press shortly
      // before landing still counts.
      jump_.requestTime = Time::Now();
      break;
    case Action::Swim:
      Swim();
      break;
    case Action::ClimbUp:
      ClimbObject(h, 1);
      break;
    case Action::ClimbDown:
      if (!IsGrounded()) ClimbObject(h, -1);
      break;
    case Action::Drop:
      // Over the whole frame, one cell a second away from what it holds.
      if (state_ == CharacterState::ClimbingCeiling) collider_.Velocity.y -= h / Time::Delta();
      // It faces the wall, so minus Facing() leads away from it. A frame of 0.02 s in two steps of
      // 0.01 s adds a half each time, which keeps the total at 1 whatever the step size.
      if (state_ == CharacterState::ClimbingWall) collider_.Velocity.x -= Facing() * h / Time::Delta();
      break;
  }
}

void JCharacterController::Swim() {
  // Both times are needed: ShouldStartSwimJump looks at the first and IsJumpRequested at the
  // second.
  jump_.swimRequestTime = jump_.requestTime = Time::Now();
  // Sinking is cancelled and a rise is kept, so the push of the stroke is not spent on stopping a
  // fall.
  collider_.Velocity.y = std::max(0.f, collider_.Velocity.y);
  if (isInWater_) PlaySwimStrokeBubbles();
}

void JCharacterController::PlaySwimStrokeBubbles() const {
  auto& particles = Jellies::Particles();
  if (ParticleEffect* bubbles = particles.FireEffect(particles.SwimStrokeBubbles, View.ChestTransform->Position())) {
    bubbles->Object().SetParent(View.ChestTransform);
    bubbles->Object().SetLocalScale(1);  // Or it would collect the squash of every chest that it has been on.
  }
}

void JCharacterController::ClimbObject(float h, float direction) {
  if (state_ != CharacterState::ClimbingObject) Sounds.Request(CharacterSounds::ClimbStart);
  isClimbingDown_ = direction < 0;

  if (climbableCenterX_ && Probes().CanClimbOn(BodyBox())) {
    // It is held on the centre line of the climbable, so only its height changes while it climbs.
    SetPosition({*climbableCenterX_, Position().y});
    SetFacing(HorizontalDirection::Back);
    UpdateHorizontalDirection();
    collider_.Velocity.y += Blueprint->DefaultClimbingObjectSpeed * direction * h;
  } else if (direction > 0 && state_ != CharacterState::Jumping && Probes().HasRoomToJumpUp()) {
    // Climbing up with nothing left to hold becomes a hop. HopOffLadder only asks for the jump;
    // StartJump later takes offLadderTop and scales the push by it. Sideways speed is dropped so
    // that the hop starts straight up.
    HopOffLadder();
    jump_.offLadderTop = true;
    collider_.Velocity.x = 0;
  }
}

// The world

void JCharacterController::UpdateWorldInteractions() {
  // The punch has three parts. Facing right at (3.5, 2), it breaks nothing before 0.2 s, then the
  // cell at (4.5, 2.5), and from 0.4 s on the one above it, at (4.5, 3.5).
  if (state_ == CharacterState::Punching && TimeInState() >= kLowPunchTime) {
    BreakJelly(Position() + Vector2(Facing(), TimeInState() < kHighPunchTime ? 0.5f : 1.5f));
  }

  // Speed is lost only on becoming stuck. The splash also sounds out the moment of coming loose
  // and each new attempt to move while held.
  if (contacts_.stuck && !previous_.stuck) collider_.Velocity = {};
  if (contacts_.stuck != previous_.stuck || (contacts_.stuck && IsNewMoveRequested())) PlayStickySplash();

  // Magic starts when the touch begins; staying in contact does not start it again.
  if (contacts_.magicJelly && !previous_.touchingMagic) Jellies::MagicManager().StartMagic(*contacts_.magicJelly);
}

void JCharacterController::PlayStickySplash() const {
  Jellies::Particles().FireEffect(Jellies::Particles().StuckSplat, {Position(), 0});
}

// Whatever has got into the character gives way, so that it is never walled in.
void JCharacterController::EmergencyBreakJellies() {
  // The box is shrunk a little so that jellies which merely touch its edge are spared.
  const Rect core = RectExtensions::Expand(GetCrouchBounds(), -0.1f);
  Collisions().VisitCollidersWithinRect(core, CollisionLayer::Jellies,
                                        [this](ICollider& jelly) { BreakJelly(TakeLentJelly(jelly)->Position()); });
}

void JCharacterController::BreakJelly(Vector2 position) const {
  collisionRealm_->JellyManager().RemoveJellyAtPosition(position, JellyAnimationFlag::NONE, /*playSound=*/true);
}

// Transport

void JCharacterController::MakeInvisible() {
  View.Hide();
  StopJump();
  // The view goes at once, but the collider stays in the collision system until the frame is over.
  StartRoutine(HideAtEndOfFrame());
}

Routine JCharacterController::HideAtEndOfFrame() {
  co_await EndOfFrame();
  Collisions().RemoveCharacterCollider(collider_);
  ResetStates();
  // Recorded after the reset, so that the next Tick compares against the cleared state and sees no
  // change left over from before the transport.
  RecordPreviousStates();
  isHidden_ = true;
}

void JCharacterController::TeleportTo(Vector2 position, Vector2 direction) {
  StartRoutine(ReappearAtEndOfFrame(position, direction));
}

Routine JCharacterController::ReappearAtEndOfFrame(Vector2 position, Vector2 direction) {
  co_await EndOfFrame();
  // A sleeping character comes out too, but its collider stays out of the collision system.
  if (Active()) Collisions().AddCharacterCollider(collider_);

  if (direction.y < 1) {
    collider_.Velocity = {};
  } else if (Probes().CheckHittingHead()) {
    // Without room above there is no hop. The stamp makes landings on a transport jelly go
    // unheeded for a few frames, or it would be taken straight back in.
    exitTeleportUpFrame_ = Time::FrameCount();
  } else {
    collider_.Velocity = kHopOutOfTransport * Vector2(Facing(), 1);
  }
  RestartCameraFollow();

  // Clear of the jelly that it comes out of, with its feet on the bottom of a cell.
  const Vector2 size = collider_.LocalBounds().Size();
  // Sideways it stands half its width out: from (5.5, 3.5) to the right with a width of 0.8, its
  // feet come to (5.9, 3). Downwards it hangs a whole height below the given point.
  if (direction.x != 0) {
    position += Vector2(direction.x * size.x / 2, -0.5f);
    SetFacing(direction.x > 0 ? HorizontalDirection::Right : HorizontalDirection::Left);
  } else if (direction.y < 0) {
    position.y -= size.y;
  }
  SetPosition({position.x, std::nearbyint(position.y)});

  isHidden_ = false;
  // While this is set, GetContextualActionType offers nothing.
  wasTeleported_ = true;
  View.Show();
  Jellies::Particles().FireEffect(Jellies::Particles().TeleportEnd, {Position() + Vector2(0, size.y / 2), 0});
}

}  // namespace kelmo
