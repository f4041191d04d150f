#pragma once

#include <memory>
#include <optional>

#include "characters/character/animation/character_animation_player.h"
#include "characters/character/animation/jcharacter_view.h"
#include "characters/character/character_action.h"
#include "characters/character/character_drag.h"
#include "characters/character/character_probes.h"
#include "characters/character/character_sounds.h"
#include "characters/character/jcharacter.h"
#include "characters/character/jcharacter_blueprint.h"
#include "characters/character/jcharacter_transporter.h"
#include "characters/character/platform_ride.h"
#include "characters/collision/collision_state.h"
#include "framework/values/jelly_type.h"

namespace kelmo {

class JellyObject;
class Realm;

enum class BounceType { Normal, Super };

// A character of the current realm. Each frame it reads what it touched, chooses its state and sets its collider's
// velocity; the realm's collision system moves it later in the frame and reports the contacts for the next.
//
// The work is spread over jcharacter_controller.cpp (life and the frame), _states, _movement, _actions and _contacts.
class JCharacterController final : public MasterBehaviour, public IColliderOwner {
 public:
  const JCharacter& Data() const { return *data_; }
  // Borrows the record, takes its place and facing from it, and keeps it up to date.
  void SetData(JCharacter& data);

  PrimitiveCollider& Collider() override { return collider_; }
  void ColliderMovedToPosition(Vector2 position) override;
  void OnCollide(IColliderOwner& owner, Vector2 direction) override;

  // Of its feet.
  Vector2 Position() const { return collider_.Position(); }
  void SetPosition(Vector2 position);
  Rect GetFullBounds() const;
  Rect GetCrouchBounds() const;
  Rect TouchArea() const;
  bool IsVisible() const;

  HorizontalDirection CurrentHorizontalDirection() const { return facing_; }
  float Facing() const { return static_cast<float>(facing_); }
  CharacterState State() const { return state_; }
  bool IsCrouching() const { return state_ == CharacterState::Crouching; }
  bool IsTeleporting() const { return state_ == CharacterState::Teleporting; }
  bool IsOnMovingPlatform() const { return data_->MovingPlatformState.IsOnMovingPlatform; }

  // Far from the camera a character sleeps.
  bool Active() const { return collider_.Active; }
  void SetActive(bool active);
  // Changes only the record; the manager loads and unloads at the next change of realm.
  void MoveToRealm(int realmId);
  void MoveToCollisionRealm(Realm& realm);

  // To be asked again every frame. One action a frame is carried out.
  void PerformAction(CharacterAction action);
  // What the ability button would do now.
  CharacterActionType AvailableContextualActionType() const { return availableContextualActionType_; }
  void OnContextActionStopped();
  bool IsBeingDragged() const { return drag_ && drag_->IsPanning(); }

  void SetSelected(bool selected);
  void SayHello() { shouldGreet_ = true; }
  void MakeCameraFollowThis();
  void JellyWasRemovedNearby() { jellyWasRemovedNearby_ = 2; }
  bool WantsDanceMusic() const { return wantsDanceMusic_ && IsVisible(); }

  // For the transporter. Both take effect at the end of the frame.
  void MakeInvisible();
  void TeleportTo(Vector2 position, Vector2 direction);

  // For the events of its clips.
  void PlayStickySplash() const;
  void SetSkipWalkLanded(bool landed) { isSkipWalkLanded_ = landed && AnimationPlayer.IsSkipWalk(); }

  // Wired by the template.
  const JCharacterBlueprint* Blueprint = nullptr;
  CharacterBoxes TouchBoxes;  // What collides is a little smaller.
  CharacterAnimationPlayer AnimationPlayer;
  JCharacterView View;
  CharacterSounds Sounds;

 private:
  static constexpr float kLongAgo = -50;
  static constexpr int kManyFramesAgo = -1000;
  static constexpr float kJumpDuration = 0.08f;
  static constexpr float kPunchDuration = 0.65f;

  // What the last collision pass and this frame's probes have found. Forgotten at the end of every Tick.
  struct Contacts {
    CollisionState sides = CollisionState::None;
    std::optional<CharacterProbes::Transport> transport;  // With the direction in which to enter it.
    std::optional<Vector2> magicJelly;
    Vector2i conveyor;
    bool bounced = false;
    bool stuck = false;
    bool onDanceFloor = false;
    bool onGrass = false;
    bool footSideIsPunchable = false;
  };

  // How things stood at the end of the last Tick.
  struct Previous {
    CharacterState state = CharacterState::Normal;
    CharacterActionType action = CharacterActionType::None;
    bool inWater = false;
    bool stuck = false;
    bool touchingMagic = false;
  };

  struct Jump {
    // When each was last asked for. A request is good for a moment, so that an early press is not lost.
    float requestTime = kLongAgo;
    float miniRequestTime = kLongAgo;
    float swimRequestTime = kLongAgo;

    float startedTime = kLongAgo;
    bool windingUp = false;
    float pushLeft = 0;  // Seconds.
    std::optional<float> risingSince;
    bool isMini = false;  // The hop up a step.
    bool skipFlight = false;
    bool offLadderTop = false;
    bool strokeUnheard = false;
  };

  struct Bounce {
    BounceType type = BounceType::Normal;
    std::weak_ptr<JellyObject> object;
    int frame = kManyFramesAgo;
  };

  // Life and the frame.
  void Init() override;
  void Setup() override;
  void LateSetup() override;
  void Tick() override;
  void Destroy() override;
  void RecordPreviousStates();
  void ResetStates();
  void PlaySounds();
  void PlayBounceSound();
  void UpdateDanceState();
  void UpdateAnimations();
  void SetFacing(HorizontalDirection facing);
  void UpdateHorizontalDirection();
  void ShowAt(Vector2 position);
  void RestartCameraFollow() const;
  CollisionSystem& Collisions() const;
  CharacterProbes Probes() const { return {Collisions(), collider_, boxes_, Facing()}; }
  const Rect& BodyBox() const { return IsCrouching() ? boxes_.crouching : boxes_.full; }

  // States.
  void UpdateStates();
  void UpdateCommonState();
  void ProbeWhileClimbing();
  CharacterState NextState();
  CharacterState AfterNormal() const;
  CharacterState AfterJumping() const;
  CharacterState AfterFalling();
  CharacterState AfterFlying() const;
  CharacterState AfterCrouching();
  CharacterState AfterClimbingWall() const;
  CharacterState AfterSwingingUp() const;
  CharacterState AfterTeleporting();
  CharacterState AfterClimbingObject() const;
  void TransitionToState(CharacterState newState);
  void Enter(CharacterState newState);
  void Leave(CharacterState oldState);
  void StartSwingingUp();
  void GrabHold();
  bool IsClimbing() const;
  bool HasJustEntered(CharacterState state) const { return state_ == state && previous_.state != state; }
  bool LandedThisFrame() const {
    return state_ == CharacterState::Normal && previous_.state == CharacterState::Falling;
  }
  float TimeInState() const;
  bool ShouldStartObjectClimbing() const;
  bool ShouldStartPunching() const;
  bool ShouldStartFlying() const;
  bool ShouldClimbWallFromGround() const;
  bool ShouldClimbWallFromAir() const;
  bool ShouldClimbWall() const { return ShouldClimbWallFromGround() || ShouldClimbWallFromAir(); }
  bool ShouldClimbRoof() const;
  bool ShouldStartSwingingUp() const;

  // Movement.
  void UpdateVelocity();
  void ApplyVelocityChanges(float h);
  Vector2 ConveyorVelocity() const;
  bool ShouldApplyConveyorForces() const;
  float MovementAcceleration() const;
  void MoveHorizontalDirection(HorizontalDirection direction, float h);
  void MoveOnWall(float sign, float h);
  bool IsInAir() const;
  static bool IsFresh(float requestTime);
  bool IsJumpRequested() const { return IsFresh(jump_.requestTime) || IsFresh(jump_.miniRequestTime); }
  bool IsWithinJumpGrace() const;
  bool ShouldStartJump() const { return IsWithinJumpGrace() && !IsHittingHead() && IsJumpRequested(); }
  bool ShouldStartSwimJump() const;
  bool JumpStartedThisFrame() const;
  void UpdateMiniJump();
  void StartJump();
  void StartSwimJump();
  void PushJump(float h);
  void StopJump();
  void HopOffLadder();
  void BounceOff(const ICollider& springy, Vector2 direction, JellyBehaviour behaviour);
  void BounceHorizontal(const ICollider& springy, BounceType type);
  void BounceVertical(bool up, BounceType type);
  void BounceCommon(BounceType type);
  bool BounceStartedLastFrame() const;

  // Actions.
  void PerformPendingAction(float h);
  CharacterActionType GetContextualActionType() const;
  bool MovingForward() const;
  bool IsClimbingUp() const { return MovingForward() || contacts_.conveyor.Y > 0; }
  bool IsNewMoveRequested() const;
  void Swim();
  void PlaySwimStrokeBubbles() const;
  void ClimbObject(float h, float direction);
  void UpdateWorldInteractions();
  void EmergencyBreakJellies();
  void BreakJelly(Vector2 position) const;
  Routine HideAtEndOfFrame();
  Routine ReappearAtEndOfFrame(Vector2 position, Vector2 direction);

  // Contacts.
  void UpdateCollisionState();
  CharacterProbes::Solids Feel(CollisionState side, const Rect& box, Vector2 towards, Vector2 heading);
  void CheckClimbCollisions(Vector2 offset);
  JellyBehaviour TouchedFace(const JellyObject& object, Vector2 direction) const;
  void ProcessCollisionWithJellyBehaviour(IColliderOwner& owner, JellyBehaviour behaviour, Vector2 direction);
  void SetTouching(CollisionState side, bool touching);
  bool IsGrounded() const { return CollisionStateExtensions::IsGrounded(contacts_.sides); }
  bool IsHittingHead() const { return CollisionStateExtensions::IsHittingHead(contacts_.sides); }
  bool IsHittingHeadSide() const { return CollisionStateExtensions::IsHittingHeadSide(contacts_.sides); }
  bool IsHittingFootSide() const { return CollisionStateExtensions::IsHittingFootSide(contacts_.sides); }
  bool HasExitedTeleportUpwards() const;

  JCharacter unboundData_;
  JCharacter* data_ = &unboundData_;
  HorizontalDirection facing_ = HorizontalDirection::Right;
  CharacterBoxes boxes_;
  PrimitiveCollider collider_{
      *this, {}, {}, CollisionLayer::Characters, CollisionLayerMask::CharacterCollisionUpdateLayerMask};
  Realm* collisionRealm_ = nullptr;
  JCharacterTransporter transporter_{*this};
  PlatformRide ride_{collider_};
  std::optional<CharacterDrag> drag_;

  CharacterState state_ = CharacterState::Normal;
  float stateStarted_ = kLongAgo;
  Contacts contacts_;
  Previous previous_;
  Jump jump_;
  Bounce bounce_;
  CharacterAction pendingAction_;
  CharacterActionType availableContextualActionType_ = CharacterActionType::None;

  bool isInWater_ = false;
  std::optional<float> climbableCenterX_;
  float gravityMultiplier_ = 1;
  int lastGroundedFrame_ = kManyFramesAgo;
  float airControlReturns_ = kLongAgo;
  float externalForcesReturn_ = kLongAgo;

  bool reachedWallTop_ = false;
  bool isClimbingDown_ = false;
  bool swingingUpSecondPhase_ = false;  // The collider is on top of the wall already.
  float swingingUpAnimationSpeed_ = 1;

  bool isHidden_ = false;
  bool wasTeleported_ = false;
  int exitTeleportUpFrame_ = kManyFramesAgo;

  float baseAnimationSpeed_ = 1;
  bool switchStateWithoutAnimation_ = false;
  bool isSkipWalkLanded_ = false;
  bool shouldGreet_ = false;
  int jellyWasRemovedNearby_ = 0;  // Frames in which a fall comes as a surprise.
  bool isDancing_ = false;
  bool wantsDanceMusic_ = false;
  double danceStartedTime_ = 0;  // On the sound clock.
};

}  // namespace kelmo
