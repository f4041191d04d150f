/*
 * Runs a character's frame and keeps its collider, saved record, view, sounds and camera in step.
 * Tick updates state, velocity and animation, plays the sounds, works out which contextual action
 * is on offer, and only then copies the frame into previous_ and clears the contacts and the
 * pending action. Positions come in through SetPosition or back from the collider, and both ways
 * end in ShowAt, which writes the scene object and the record together. The record must be given
 * by SetData before LateSetup, and Setup must have chosen a collision realm before SetActive is
 * used.
 */
#include "characters/character/jcharacter_controller.h"

#include <climits>
#include <cmath>

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_view.h"
#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_manager.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/music_manager.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr Vector2 kCameraFollowOffset{0, 1};

// Narrower and lower than the cells it fills, so that it slips into gaps.
Rect Slimmed(const Rect& box) { return {box.x + 0.2f, box.y, box.width - 0.4f, box.height - 0.1f}; }

// The whole part of the record's facing. A damaged record may hold another number, which the facing setter reports
// and keeps; one that is no finite number at all faces right, as a new record does.
HorizontalDirection FacingFrom(float saved) {
  // 2 to the power of 31, the smallest positive float that no longer fits an int; converting it
  // would be undefined behaviour.
  constexpr float kBeyondInt = 2147483648.f;
  if (!std::isfinite(saved)) return HorizontalDirection::Right;
  if (std::abs(saved) >= kBeyondInt) return HorizontalDirection{saved < 0 ? -INT_MAX : INT_MAX};
  // Drops the fraction, so -1.7 becomes -1, which is Left, and 0.4 becomes Back.
  return HorizontalDirection{static_cast<int>(saved)};
}

bool IsHorizontalDirection(HorizontalDirection facing) {
  return facing == HorizontalDirection::Left || facing == HorizontalDirection::Back ||
         facing == HorizontalDirection::Right;
}

}  // namespace

void JCharacterController::Init() {
  AddSubComponent(AnimationPlayer);
  AddSubComponent(View);
  AddSubComponent(transporter_);
}

void JCharacterController::Setup() {
  drag_.emplace(*this);
  // Collision uses the slimmed boxes, while TouchArea keeps the full ones. A box 1 wide and 2 high
  // shrinks to 0.6 by 1.9, centred as before and with its bottom unmoved, so the feet stay at the
  // same height.
  boxes_ = {Slimmed(TouchBoxes.full), Slimmed(TouchBoxes.head), Slimmed(TouchBoxes.crouching)};
  collider_.SetLocalBounds(boxes_.full);
  MoveToCollisionRealm(Jellies::CurrentRealm());
  // A new clip starts with its feet on the ground, whatever the last one had reached.
  AnimationPlayer.StartedPlayingNewClip = [this] { SetSkipWalkLanded(true); };
}

void JCharacterController::LateSetup() {
  SetTouching(CollisionState::Foot, true);
  // A character that comes back with the world faces right, even one that was left on a ladder.
  const HorizontalDirection facing = FacingFrom(data_->HorizontalDirection);
  SetFacing(facing == HorizontalDirection::Back ? HorizontalDirection::Right : facing);
  // SetFacing returns early when the facing has not changed, so the view is brought up to date
  // here in any case.
  UpdateHorizontalDirection();
}

void JCharacterController::Destroy() {
  GameCamera* camera = GameCamera::Instance();
  // Only the follower of this object is stopped; a camera that follows something else is left
  // alone.
  if (camera && camera->GetFollowedObject() == this) camera->StopFollowing();
  drag_.reset();
  if (collisionRealm_) Collisions().RemoveCharacterCollider(collider_);
}

void JCharacterController::SetData(JCharacter& data) {
  // Must come first, because SetFacing and SetPosition write through data_. SetPosition also needs
  // the Blueprint, for the depth.
  data_ = &data;
  SetFacing(FacingFrom(data.HorizontalDirection));
  // The view shows its back only in the ClimbingObject state. SetFacing has just updated the view
  // in the old state, so the state is changed here and the view updated again.
  if (facing_ == HorizontalDirection::Back) TransitionToState(CharacterState::ClimbingObject);
  UpdateHorizontalDirection();
  SetPosition(data.Position);
}

void JCharacterController::Tick() {
  const bool awake = Active() && !isHidden_;
  if (awake) {
    EmergencyBreakJellies();
    UpdateStates();
    UpdateWorldInteractions();
    UpdateVelocity();
    UpdateAnimations();
  }
  // Runs for a sleeping or hidden character too, and before the reset, because it compares this
  // frame's contacts with previous_.
  PlaySounds();
  // A sleeper's probes would load the very sections that culling has just let go.
  if (Active()) availableContextualActionType_ = GetContextualActionType();
  if (awake) {
    // Has to come before ResetStates, which wipes the contacts and the action that it copies.
    RecordPreviousStates();
    ResetStates();
    if (drag_->WasTapped()) Jellies::GuiManager().OnCharacterSelected(this);
  }
  drag_->UpdateDragControls();
}

void JCharacterController::RecordPreviousStates() {
  previous_ = {.state = state_,
               .action = pendingAction_.Type,
               .inWater = isInWater_,
               .stuck = contacts_.stuck,
               .touchingMagic = contacts_.magicJelly.has_value()};
}

void JCharacterController::ResetStates() {
  contacts_ = {};
  pendingAction_ = {};
  wasTeleported_ = false;
  // The greeting stays due until the character is in view. UpdateAnimations has already passed it
  // on in this frame, so it is asked for in one visible frame only.
  if (shouldGreet_ && IsVisible()) shouldGreet_ = false;
  // Counts frames. Set to 2, it lets a fall in this frame or the next count as lost footing, as
  // PlaySounds reads it before it drops.
  if (jellyWasRemovedNearby_ > 0) --jellyWasRemovedNearby_;
  ride_.DetachIfOver(data_->MovingPlatformState);
}

// Where it is

CollisionSystem& JCharacterController::Collisions() const { return collisionRealm_->CollisionSystem(); }

void JCharacterController::SetActive(bool active) {
  // Keeps a repeated call from adding the collider to the collision system twice.
  if (active == Active()) return;
  collider_.Active = active;
  if (active) {
    // A hidden character wakes without its collider in the collision system.
    if (!isHidden_) Collisions().AddCharacterCollider(collider_);
    ride_.Wake(data_->MovingPlatformState, Collisions());
  } else {
    Collisions().RemoveCharacterCollider(collider_);
    ride_.Sleep();
  }
}

void JCharacterController::MoveToRealm(int realmId) {
  // The ride is given up with the realm it belongs to. Only the record changes realm here; the
  // collider moves in MoveToCollisionRealm.
  ride_.Detach(data_->MovingPlatformState);
  data_->CurrentRealm = realmId;
}

void JCharacterController::MoveToCollisionRealm(Realm& realm) {
  if (&realm == collisionRealm_) return;
  // Collisions() goes through collisionRealm_, so the collider must leave the old realm before the
  // pointer changes.
  if (collisionRealm_) Collisions().RemoveCharacterCollider(collider_);
  collisionRealm_ = &realm;
  Collisions().AddCharacterCollider(collider_);
}

void JCharacterController::SetPosition(Vector2 position) {
  collider_.SetPosition(position);
  ShowAt(position);
}

void JCharacterController::ColliderMovedToPosition(Vector2 position) {
  // While hidden, the object and the record keep the last position that was shown, whatever the
  // collider does.
  if (!isHidden_) ShowAt(position);
}

void JCharacterController::ShowAt(Vector2 position) {
  // Sort spreads characters over depth in steps of 0.1, so a Sort of 3 lies 0.3 beyond
  // CharacterStart.
  Object().SetPosition({position, static_cast<float>(Blueprint->Sort) * 0.1f + RenderLayer::CharacterStart});
  data_->Position = position;
}

Rect JCharacterController::GetFullBounds() const { return RectExtensions::Translate(boxes_.full, Position()); }

Rect JCharacterController::GetCrouchBounds() const { return RectExtensions::Translate(boxes_.crouching, Position()); }

Rect JCharacterController::TouchArea() const {
  return RectExtensions::Translate(IsCrouching() ? TouchBoxes.crouching : TouchBoxes.full, Position());
}

void JCharacterController::SetFacing(HorizontalDirection facing) {
  if (facing == facing_) return;
  if (!IsHorizontalDirection(facing)) Log::Error("Invalid horizontaldirection value {}", static_cast<int>(facing));
  facing_ = facing;
  UpdateHorizontalDirection();
  // Stored even when the value was reported as invalid. The view shows such a character facing
  // right.
  data_->HorizontalDirection = static_cast<float>(facing);
}

void JCharacterController::UpdateHorizontalDirection() {
  if (facing_ == HorizontalDirection::Left) {
    View.FaceLeft();
  } else if (facing_ == HorizontalDirection::Back && state_ == CharacterState::ClimbingObject) {
    View.FaceBack();
  } else {
    View.FaceRight();
  }
}

// The camera

bool JCharacterController::IsVisible() const { return GameCamera::Instance()->GetFrustum().Contains(Position()); }

void JCharacterController::MakeCameraFollowThis() {
  GameCamera& camera = *GameCamera::Instance();
  if (camera.GetFollowedObject() == this) return;
  if (Jellies::InputManager().Mode() == WorldInputMode::CharacterControl) {
    const JCharacterController* selected = Jellies::GuiManager().GetSelectedCharacter();
    // The selection is not taken from a character that is being dragged.
    if (!selected || !selected->IsBeingDragged()) Jellies::GuiManager().OnCharacterSelected(this);
  }
  camera.SetFollowedObject(this, kCameraFollowOffset);
}

// Turns a jump of the character into a glide of the camera.
void JCharacterController::RestartCameraFollow() const {
  GameCamera& camera = *GameCamera::Instance();
  if (camera.GetFollowedObject() == this) camera.StartFollowAnimation();
}

// What is heard and seen of it

void JCharacterController::SetSelected(bool selected) {
  shouldGreet_ = selected;
  Sounds.SetSelected(selected);
}

void JCharacterController::PlaySounds() {
  if (WantsDanceMusic()) Jellies::MusicManager().ShouldPlayDanceMusic();
  Sounds.PlaySelection();
  // Leaving here keeps an unheard swimming stroke and the lost-footing count for a later frame.
  if (!IsVisible()) return;

  // The count behind lostFooting is cleared only in the frame that enters Falling, since && skips
  // the exchange otherwise. One removal is thus heard for one fall at most.
  Sounds.Play({.bounds = collider_.Bounds(),
               .velocity = collider_.Velocity,
               .conveyor = contacts_.conveyor,
               .grounded = IsGrounded(),
               .crouching = IsCrouching(),
               .dancing = isDancing_,
               .onGrass = contacts_.onGrass,
               .stuck = contacts_.stuck,
               .wasStuck = previous_.stuck,
               .newMove = IsNewMoveRequested(),
               .inWater = isInWater_,
               .wasInWater = previous_.inWater,
               .lostFooting = HasJustEntered(CharacterState::Falling) && std::exchange(jellyWasRemovedNearby_, 0) > 0,
               .landed = LandedThisFrame(),
               .punched = HasJustEntered(CharacterState::Punching),
               .jumped = JumpStartedThisFrame()});
  jump_.strokeUnheard = false;
  if (BounceStartedLastFrame()) PlayBounceSound();
}

void JCharacterController::PlayBounceSound() {
  // The object may be gone by now, or have no view; the sound is then that of a common bouncy
  // jelly.
  const auto object = bounce_.object.lock();
  if (bounce_.type == BounceType::Super) {
    Sounds.PlayBounce(Jellies::Sounds().BounceOnSuperBouncyJelly);
  } else if (object && object->CurrentView()) {
    // A character pinned between a bouncy cap and a ceiling bounces every frame: the thing it bounces on keeps the
    // pace of a bouncy jelly.
    Sounds.PlayBounce(object->CurrentView()->TriggerSound);
    bounce_.object.reset();
  } else {
    Sounds.PlayBounce(Jellies::Sounds().BounceOnBouncyJelly);
  }
}

void JCharacterController::UpdateDanceState() {
  // The music goes on through a jump, and stops at a landing off the dance floor.
  wantsDanceMusic_ = contacts_.onDanceFloor || (wantsDanceMusic_ && !IsGrounded() && !IsClimbing());
  // Dancing also needs the character in view, while the wish for music does not, so music goes on
  // for a dancer out of sight.
  const bool wasDancing = std::exchange(isDancing_, contacts_.onDanceFloor && IsVisible());
  // Counts the dance from the last beat and not from now, which keeps the clip in time with the
  // music. At 10.0 with a beat 0.3 seconds ago, the start is 9.7 and the clip begins 0.3 in.
  if (isDancing_ && !wasDancing) danceStartedTime_ = Audio::DspTime() - Jellies::MusicManager().TimeSinceLastBeat();
}

void JCharacterController::UpdateAnimations() {
  using enum CharacterAnimationPlayer::MovementModifier;
  // Straining in glue, or between two skips, it is still walking.
  const bool walksOnTheSpot = (contacts_.stuck && MovingForward()) || isSkipWalkLanded_;
  // Glue outranks dancing, and dancing outranks swimming. On the spot, a velocity of one unit in
  // the facing direction stands in for the collider's, which may be near zero. The switch without
  // animation is used up by this call.
  AnimationPlayer.UpdateAnimationBasedOnState(
      {.state = state_,
       .velocity = walksOnTheSpot ? Vector2(Facing(), 0) : collider_.Velocity,
       .movementModifier = contacts_.stuck ? Sticky
                           : isDancing_    ? Dance
                           : isInWater_    ? Swimming
                                           : Normal,
       .shouldGreet = shouldGreet_ && IsVisible(),
       .forcePlay = isInWater_ && JumpStartedThisFrame(),
       .danceTime = static_cast<float>(Audio::DspTime() - danceStartedTime_),
       .switchStateWithoutAnimation = std::exchange(switchStateWithoutAnimation_, false)});
  // Takes the collider's real velocity, not the one made up for walking on the spot.
  AnimationPlayer.UpdateAnimationSpeed(collider_.Velocity, *Blueprint, baseAnimationSpeed_);
  // The climbing clips keep their own distance.
  View.KeepNoseOut(!IsClimbing() && (IsCrouching() ? IsHittingFootSide() : IsHittingHeadSide()));
}

}  // namespace kelmo
