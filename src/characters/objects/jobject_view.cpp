/*
 * Shows one object and carries it through being dragged, put down, tapped and deleted. Tick drives
 * a drag: FollowPan moves the collider towards the finger, and EndMove starts a glide to the
 * target cell, after which Land adds the object to the realm again. The same view is drawn by the
 * game camera or, smaller, by the interface's camera, and scale, layer and depth follow from which
 * it is. Routines share the view's scale and position, so they are stopped before another action
 * takes over.
 */
#include "characters/objects/jobject_view.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "framework/values/grid_utils.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/pan_gesture.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr float kMovingZ = -4;
constexpr float kGuiScaleFactor = 0.6f;
// The share of the remaining way covered per second: a frame of 0.02 seconds closes a fifth of the
// gap.
constexpr float kFollowRate = 10;
constexpr float kScaleRate = 5;
constexpr float kSnapSecondsPerCell = 0.05f;
constexpr float kToggleDelay = 0.05f;
constexpr float kWobbleScale = 0.8f;
constexpr float kSeedScale = 0.2f;

template <class T>
T* ItemAt(const std::vector<T*>& items, int index) {
  // The index comes from animation data, so one outside the list gives null.
  return index >= 0 && index < std::ssize(items) ? items[index] : nullptr;
}

}  // namespace

void JObjectView::Init() {
  AddSubComponent(Input);
  if (TriggerAnimator)
    TriggerAnimator->EventReached.Subscribe(*this, [this](const auto& event) { OnClipEvent(event); });
}

void JObjectView::SetRootObject(std::shared_ptr<JellyObject> newRootObject) {
  rootObject_ = std::move(newRootObject);
  // Long things get a little more than the room of a square one, or they would be too thin to see.
  const Vector3 size = rootObject_->Size();
  // A square of 1 by 1 gets 0.6. An object of 4 by 1 gets 0.6 / 4 = 0.15 for its length and 3 *
  // 0.6 / 8 = 0.225 for its shape, 0.375 in all.
  guiScale_ = kGuiScaleFactor / std::max(size.x, size.y) + std::abs(size.y - size.x) * kGuiScaleFactor / 8;
  UpdateViewLayer();
  UpdateTargetScale();
  SetScale(targetScale_);
  rootObject_->Collider().SetPosition(JellyObject::GridPositionToViewPosition(rootObject_->GridPosition()));

  // An object that was left on takes up its loop and animation again in the new view.
  if (!IsOn()) return;
  UpdateLoopingParticles();
  if (TriggerAnimator) TriggerAnimator->SetTrigger(TriggerCondition);
}

bool JObjectView::InGameCamera() const { return rootObject_ && rootObject_->InGameCamera(); }

bool JObjectView::IsOn() const { return rootObject_ && rootObject_->State.ToggleOn; }

void JObjectView::Tick() {
  if (isMovedByUser_) {
    if (!Input.Pan || Input.Pan->PullReleased() || Input.Pan->PullCancel()) {
      EndMove();
    } else {
      FollowPan();
    }
  }

  // A running AnimateScale owns the scale, so the easing waits for it.
  if (isAnimatingScale_ || std::abs(scale_ - targetScale_) <= 0.001f) return;
  scale_ = Lerp(scale_, targetScale_, Time::Delta() * kScaleRate);
  Object().SetLocalScale(scale_);
  // The corner depends on the scale, so the view must be placed anew or its centre would drift.
  if (!IsMoving() && rootObject_) UpdateToPositionBasedOnScale(rootObject_->Collider().Position());
}

// Placing

void JObjectView::OnCameraChanged() {
  const GameCamera& camera = *GameCamera::Instance();
  const Vector3 position = Object().Position();
  moveTarget_ = InGameCamera() ? camera.PositionFromGuiCamera(position) : camera.PositionToGuiCamera(position);
  rootObject_->Collider().SetPosition(moveTarget_);
  // Keeps the apparent size across the switch, and Tick then eases to the target. At zoom 2 a view
  // of 0.3 enters the world at 0.6, and one that leaves it starts at 0.5.
  scale_ = InGameCamera() ? guiScale_ * camera.ZoomLevel() : 1 / camera.ZoomLevel();
  UpdateViewLayer();
  UpdateTargetScale();
}

void JObjectView::UpdateViewLayer() { Object().SetLayer(InGameCamera() ? Layer::Default : Layer::UI); }

void JObjectView::UpdateTargetScale() { targetScale_ = InGameCamera() ? 1 : guiScale_; }

void JObjectView::SetScale(float scale) {
  scale_ = targetScale_ = InGameCamera() ? scale : scale * guiScale_;
  Object().SetLocalScale(scale_);
}

float JObjectView::Depth() const {
  if (IsMoving()) return kMovingZ;
  if (!InGameCamera()) return rootObject_->GuiZPos;
  return rootObject_->Blueprint()->BackgroundObject ? RenderLayer::BackgroundObject : RenderLayer::ForgroundObject;
}

// Whatever the scale, the centre of the box stays where it is.
void JObjectView::UpdateToPositionBasedOnScale(Vector2 newPosition) {
  // At scale 1 this is the new position itself. For a box of 1 by 1 at (4, 2), scale 0.5 puts the
  // corner at (4.25, 2.25), halfway to the centre.
  const Vector2 corner = LerpUnclamped(rootObject_->Collider().Bounds().Center(), newPosition, scale_);
  Object().SetPosition(Vector3(corner, Depth()) + offset * scale_);
}

// Dragging

void JObjectView::StartMoveing() {
  if (Locked) return;
  canPushCamera_ = false;
  isMovedByUser_ = true;
  // A drag that is released before it has moved lands where it began.
  moveTarget_ = rootObject_->Collider().Position();
  // Also puts a wobbling view back in its place; the scale is set again just below.
  StopAllRoutines();
  Object().SetLocalScale(targetScale_);
  Jellies::Audio().PlayEffect(Jellies::Sounds().PickUpItemFromInventory);

  // The lift is held until Land has added the object to the realm again.
  if (InGameCamera()) lift_ = Jellies::CurrentRealm().LiftObject(*rootObject_);
  if (!rootObject_->DraggedFromGui) OnRemovedFromWorld();
  // Subscribes at the first drag only, or each new drag would add another handler.
  if (!std::exchange(hearsInterruptions_, true)) {
    Jellies::Instance()->Interrupted.Subscribe(*this, [this] { LandAtOnce(); });
  }
}

void JObjectView::FollowPan() {
  const GUIManager& gui = Jellies::GuiManager();
  const Vector3 fingerInGui = gui.Camera().ScreenToWorld(Input.Pan->PullRawPanPositions());
  // Comes first, because crossing the border converts the collider's position and scale, and the
  // target below is measured in the units of the new side.
  rootObject_->SetInGameCamera(!gui.IsPositionInGui(fingerInGui));

  ICollider& collider = rootObject_->Collider();
  moveTarget_ = InGameCamera() ? DragTargetInWorld(Input.Pan->PullPanPositions())
                               : Vector2(fingerInGui) - collider.LocalBounds().Center() - Input.PanOffset;
  collider.SetPosition(Lerp(collider.Position(), moveTarget_, Time::Delta() * kFollowRate));
}

Vector2 JObjectView::DragTargetInWorld(Vector2 finger) {
  // A drag that begins at the screen's edge, as all do that come from the inventory, must leave it first.
  GameCamera& camera = *GameCamera::Instance();
  // Once the finger has left the edge area this stays true for the rest of the drag.
  canPushCamera_ = canPushCamera_ || !camera.IsWithinAutoPanAreaWithMargin(finger);
  if (canPushCamera_) camera.PushFor(finger);

  const Rect footprint = Rect::At(GridUtils::PositionToGridPosition(finger), rootObject_->Blueprint()->Size);
  // Moves the footprint back by what sticks out: one cell too far right means one cell to the
  // left.
  return footprint.Min() - Vector2(CollisionSystem::DistanceOutsideWorldBounds(footprint));
}

void JObjectView::EndMove() {
  // Calls a copy, so the callback may replace or clear OnRelease while it runs.
  if (const auto onRelease = OnRelease) onRelease(*this);
  isMovedByUser_ = false;
  Input.ReleasePan();
  // Let go over the interface, the object is not placed, and OnRelease stays for the next try.
  if (!InGameCamera()) return;

  OnRelease = nullptr;
  OnReleasedInWorld();
  StartRoutine(MoveToTargetAnimation());
  Jellies::Audio().PlayEffect(Jellies::Sounds().PlaceObject);
}

Routine JObjectView::MoveToTargetAnimation() {
  isMovingIntoPosition_ = true;
  SetScale(1);
  const Vector2 start = rootObject_->Collider().Position();
  // Four cells take 0.2 seconds. With no way to go the loop is skipped, so nothing is divided by
  // zero.
  const float duration = glm::distance(start, moveTarget_) * kSnapSecondsPerCell;
  for (float t = 0; t < duration; t += Time::Delta()) {
    rootObject_->Collider().SetPosition(Lerp(start, moveTarget_, t / duration));
    co_await EndOfFrame();
  }
  Land();
}

void JObjectView::Land() {
  isMovingIntoPosition_ = false;
  rootObject_->Collider().SetPosition(moveTarget_);
  // Reads and clears the flag in one go, so only the first landing counts as created by the user.
  const bool fromInventory = std::exchange(rootObject_->DraggedFromGui, false);
  Jellies::CurrentRealm().AddObject(*rootObject_, {.userCreated = fromInventory});
  lift_.reset();
}

// The save on a pause or a leave may be the last, and the world must then be as the child sees it.
void JObjectView::LandAtOnce() {
  // Over the interface there is no cell to land on, so such a drag goes on.
  if (isMovedByUser_ && InGameCamera()) EndMove();
  if (!isMovingIntoPosition_) return;
  StopAllRoutines();
  Land();
}

// Answering

void JObjectView::OnTap() { React(TriggerOnTap); }

void JObjectView::MagicTrigger() {
  if (TriggerOnMagic) React(true);
}

void JObjectView::React(bool trigger) {
  // Ends a wobble in progress first, or the new one would take a shifted position for its resting
  // place.
  StopAllRoutines();
  PrepareDeleteAnimation(Jellies::JObjects().PrepareDeleteLenght);
  if (trigger) Trigger();
}

void JObjectView::Trigger() {
  Jellies::Audio().PlayEffect(TriggerSound);
  // A second trigger within 0.05 seconds still sounds and animates but does not switch the object
  // back.
  if (Toggle && Time::Now() - lastToggleTime_ > kToggleDelay) {
    lastToggleTime_ = Time::Now();
    Jellies::CurrentRealm().ToggleObject(*rootObject_);
  }
  if (TriggerAnimator) TriggerAnimator->SetTrigger(TriggerCondition);
  if (TriggerParticles && !TriggerParticles->IsLooping()) TriggerParticles->Play();
  // Follows the toggle above, since a looping effect runs by the new state.
  UpdateLoopingParticles();
}

void JObjectView::UpdateLoopingParticles() {
  if (!TriggerParticles || !TriggerParticles->IsLooping()) return;
  // Switching off works on every device; only starting the loop asks for a faster one.
  if (!IsOn()) {
    TriggerParticles->Stop();
  } else if (DevicePerformanceExtensions::IsAtleastSemiHighEnd(Jellies::DevicePerformance())) {
    TriggerParticles->Play();
  }
}

void JObjectView::OnClipEvent(const AnimationEvent& event) const {
  if (event.name == "TriggerSoundEffect") {
    Jellies::Audio().PlayEffect(ItemAt(SoundEffects, event.value));
  } else if (event.name == "TriggerParticleEffect") {
    if (ParticleSystem* particles = ItemAt(ParticleEffects, event.value)) particles->Play();
  }
}

void JObjectView::DeleteObject() {
  StopAllRoutines();
  Jellies::CurrentRealm().DeleteObject(*rootObject_);
  OnDeleteObject();
}

void JObjectView::DeleteQuietly() {
  StopAllRoutines();
  Jellies::CurrentRealm().DeleteObject(*rootObject_, kDeleteQuietly);
  OnDeleteObject();
}

void JObjectView::FireMagicEffect() const {
  Jellies::Particles().FireEffect(Jellies::Particles().MagicJelly, rootObject_->Center());
}

// Wobbling

void JObjectView::StopAllRoutines() {
  // A scaling routine that is cut short leaves the view shifted and the flag set, which would keep
  // Tick from easing the scale.
  if (std::exchange(isAnimatingScale_, false)) Object().SetPosition(orgPos_);
  Component::StopAllRoutines();
}

void JObjectView::PrepareDeleteAnimation(float duration) {
  // The curve runs from full size towards 0.8: its peak of 0.8 gives a scale of 0.84, and its dip
  // of -0.5 gives 1.1.
  StartRoutine(AnimateScale(&Jellies::JObjects().PrepareDeleteCurve, duration, 1, kWobbleScale));
}

void JObjectView::AnimateTapCreate() {
  StopAllRoutines();
  const JObjectHub& hub = Jellies::JObjects();
  StartRoutine(AnimateScale(&hub.TapCreateCurve, hub.TapCreateLength, kSeedScale, 1));
}

// Scales about the object's centre, at its own depth, so that it never slips in front of or behind anything.
Routine JObjectView::AnimateScale(const Curve* curve, float duration, float startScale, float targetScale) {
  isAnimatingScale_ = true;
  orgPos_ = Object().Position();
  const Vector3 center(Vector2(rootObject_->Center()), orgPos_.z);
  for (float t = 0; t < duration; t += Time::Delta()) {
    // Must not be clamped, as the curves overshoot: a tap's 1.2 gives 0.2 + 0.8 * 1.2 = 1.16.
    const float scale = LerpUnclamped(startScale, targetScale, curve->Evaluate(t / duration));
    Object().SetLocalScale({scale, scale, 1});
    Object().SetPosition(LerpUnclamped(center, orgPos_, scale));
    co_await EndOfFrame();
  }
  // The loop ends without drawing its last point, so the exact size and place are set here.
  Object().SetLocalScale(1);
  Object().SetPosition(orgPos_);
  isAnimatingScale_ = false;
}

}  // namespace kelmo
